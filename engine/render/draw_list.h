#pragma once
// The draw list: what a camera or the screen's overlay pass draws, as textured convex polygons with
// a colour, a clip rectangle and a stencil test, each item with the keys it is sorted by.
// Modules that own drawn components turn them into items; the rasteriser draws them.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

struct DrawVertex {
    Vec3 position;  // world units, or target pixels for screen-space items
    Vec2 uv;        // 0..1 over the texture, (0, 0) at its lower left
};

// A run of vertices forming one convex polygon, filled with one colour (times the texture).
struct DrawPolygon {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    Color32 color{255, 255, 255, 255};
};

enum class StencilTest : std::uint8_t { Always, Equal, NotEqual };
enum class StencilWrite : std::uint8_t { Keep, Increment, Decrement };

struct DrawItem {
    // Sort keys: sorting layer value, sorting order, distance from the camera (far first), then
    // creation order, then the place inside the owner (hierarchy order of a canvas).
    int layer = 0;
    int order = 0;
    float distance = 0;
    std::uint64_t creation = 0;
    std::uint32_t sequence = 0;

    TexturePtr texture;  // null: a solid colour
    // Texels sampled are kept inside this part of the texture (pixels), so atlas neighbours
    // never bleed in; empty means the whole texture.
    Rect sampleRect;
    bool screenSpace = false;
    std::optional<Rect> clip;  // target pixels
    StencilTest stencilTest = StencilTest::Always;
    std::uint8_t stencilRef = 0;
    StencilWrite stencilWrite = StencilWrite::Keep;
    bool writeColor = true;
    // Pixels whose sampled alpha is zero write no stencil (a mask's drawn shape).
    bool stencilNeedsAlpha = true;

    std::vector<DrawVertex> vertices;
    std::vector<DrawPolygon> polygons;

    // Appends a quad (lower-left, lower-right, upper-right, upper-left) with uvs over `uv`.
    void addQuad(const Vec3 corners[4], Rect uv, Color32 color);
    void addPolygon(std::initializer_list<DrawVertex> vertices, Color32 color);
};

class DrawList {
public:
    DrawItem& add() { return items_.emplace_back(); }
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<DrawItem>& items() const { return items_; }
    // Layer, then order, then distance far to near, then creation, then sequence.
    void sort();
    void clear() { items_.clear(); }

private:
    std::vector<DrawItem> items_;
};

// What a camera is drawing for: its culling mask, position and facing, for the collectors.
struct DrawContext {
    const Camera* camera = nullptr;  // null in the screen's overlay pass
    int cullingMask = -1;
    bool culls(int layer) const { return (cullingMask & (1 << (layer & 31))) == 0; }
    // Distance along the camera's forward axis, the third sort key.
    float distanceTo(Vec3 world) const;
};

// A finite affine transform, or none (items with non-finite transforms are skipped).
bool finite(const Affine& m);

}  // namespace engine
