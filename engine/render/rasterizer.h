#pragma once
// The software rasteriser: fills the draw list's polygons into an RGBA target with bilinear
// sampling, straight-alpha 8-bit blending, clip rectangles and an 8-bit stencil.

#include <cstdint>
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

class Rasterizer {
public:
    // Draws into `target`, whose pixels are made when it has none, using `stencil` (one byte per
    // target pixel, resized and zeroed when its size is wrong). Items are drawn in list order.
    static void draw(const DrawList& list, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil);
    static void drawItem(const DrawItem& item, const Projection& projection, Texture& target, std::vector<std::uint8_t>& stencil);
    // Fills the part `area` (pixels) of the target with one colour, no blending.
    static void fill(Texture& target, Rect area, Color32 color);
};

}  // namespace engine
