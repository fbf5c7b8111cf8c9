#pragma once
// The software rasteriser: fills the draw list's polygons into an RGBA target with bilinear
// sampling, straight-alpha 8-bit blending, clip rectangles and an 8-bit stencil.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// Where world positions land in the target: through a camera into its pixel rect, or (no camera)
// taken as target pixels.
struct Projection {
    const Camera* camera = nullptr;
    Rect pixelRect;  // the camera's part of the target; everything drawn is clipped to it
    Vec2 toPixels(Vec3 world) const;
};

// One pass of a frame: first the stencil cleared (when asked) and the projection's pixel rect
// filled with `clear` (when set), then the list drawn (when there is one).
struct RasterPass {
    const DrawList* list = nullptr;
    Projection projection;
    std::optional<Color32> clear;
    bool clearStencil = false;
};

class Rasterizer {
public:
    // Draws the passes one after another into `target` (whose pixels are made when it has none),
    // with `stencil` as `draw` has it. The target is drawn in bands of rows, each band through every
    // pass, shared by up to `threads` threads (the caller's among them); the picture is the same
    // for any number. Nothing but the lists' own data is read while the bands are drawn.
    static void drawPasses(std::span<const RasterPass> passes, Texture& target, std::vector<std::uint8_t>& stencil, int threads = 1);
    // Threads for `drawPasses` from a setting: itself when above zero, else the processor's
    // count, at most 8.
    static int threadsFor(int setting);
    // Draws into `target`, whose pixels are made when it has none, using `stencil` (one byte per
    // target pixel, resized and zeroed when its size is wrong). Items are drawn in list order.
    static void draw(const DrawList& list, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil);
    static void drawItem(const DrawItem& item, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil);
    // Fills the part `area` (pixels) of the target with one colour, no blending.
    static void fill(Texture& target, Rect area, Color32 color);
};

}  // namespace engine
