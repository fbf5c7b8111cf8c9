#pragma once
// The UI's step of each frame: fits the screen canvases and runs the layout groups. Components
// register here while enabled.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class LayoutGroup;

namespace ui {

struct Registry {
    std::vector<Canvas*> canvases;      // enabled canvases, in enabling order
    std::vector<LayoutGroup*> layouts;  // enabled layout groups
    bool stepAdded = false;
    // The scene's change count when the layouts last ran: they run again only once it moves.
    std::uint64_t laidOutAt = 0;
    // Lists kept between passes so that a pass allocates only when the UI grows.
    std::vector<Canvas*> canvasScratch;
    std::vector<std::pair<int, LayoutGroup*>> layoutScratch;
};

// The registry of the running engine; adds the UI step to the frame on first use.
Registry& registry();
// Fits every canvas, then lays out every enabled layout group, parents before children, when
// anything has changed since the last pass.
void updateCanvases();

}  // namespace ui
}  // namespace engine
