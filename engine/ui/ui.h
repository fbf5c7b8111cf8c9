#pragma once
// Everything of the UI toolkit in one include, and the helper that makes a UI object.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// A new object with a rectangle transform, under the parent (keeping its local values) when given.
RectTransform* createUIObject(std::string name, Transform* parent = nullptr);

// A root canvas with a graphic raycaster, ready to take UI objects; a world canvas starts at the
// origin with scale 1.
Canvas* createCanvas(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay);

}  // namespace engine::ui
