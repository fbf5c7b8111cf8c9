#pragma once
// Drawing a frame: each camera collects its draw list (world renderers and the registered
// collectors), sorts it and rasterises it into its target; the screen frame then gets the
// overlay pass. Nothing is drawn unless asked (a shot, the window, a camera's render()).

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

class Rendering {
public:
    // A source of draw items for camera passes and (camera null) the overlay pass. Registering the
    // same function again does nothing; the list lasts for the run.
    using Collector = void (*)(const DrawContext& context, DrawList& list);
    static void addCollector(Collector collector);

    // The sorted draw list a camera would draw now (context.camera null: the overlay pass).
    static DrawList collect(const DrawContext& context);
    // Clears as the camera's flags say and draws what it sees into `target`, inside its pixel rect.
    static void renderCamera(const Camera& camera, Texture& target, std::vector<std::uint8_t>& stencil);
    // Draws the screen frame at Screen's size: cameras without a target by depth, then overlays.
    static const Texture& renderScreen();
    // How many threads draw a frame's bands: 1 draws on the caller's alone, 0 (the default) as many
    // as the processor has, at most 8. The picture is the same for any number.
    static void setDrawThreads(int threads);
    static int drawThreads();
    // The last screen frame drawn (cleared black at Screen's size before the first).
    static Texture& screenFrame();
};

}  // namespace engine
