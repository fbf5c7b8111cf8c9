#pragma once
// The UI's step of each frame: fits the screen canvases and runs the layout groups. Components
// register here while enabled.

#include <vector>

namespace engine {

class Canvas;
class LayoutGroup;

namespace ui {

struct Registry {
    std::vector<Canvas*> canvases;      // enabled canvases, in enabling order
    std::vector<LayoutGroup*> layouts;  // enabled layout groups
    bool stepAdded = false;
};

// The registry of the running engine; adds the UI step to the frame on first use.
Registry& registry();
// Fits every canvas, then lays out every enabled layout group, parents before children.
void updateCanvases();

}  // namespace ui
}  // namespace engine
