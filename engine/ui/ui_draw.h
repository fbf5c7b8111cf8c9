#pragma once
// Turns UI canvases into draw items: overlay canvases in the screen's overlay pass, camera canvases
// in their camera's pass, world canvases in every camera's pass that does not cull their layer.
// Inside a canvas, hierarchy order; sorting-override canvases are items of their own.

#include "engine/render/draw_list.h"

namespace engine::ui {

// The collector the canvases register with the renderer.
void drawCanvases(const DrawContext& context, DrawList& list);

}  // namespace engine::ui
