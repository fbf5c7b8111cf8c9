/*
 * Fills draw items with polygons and puts them in drawing order. An item keeps one vertex array,
 * and each polygon names a run of it by start index and count, so vertices already added must not
 * be moved. DrawContext measures the distance that serves as a sort key.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

void DrawItem::addQuad(const Vec3 corners[4], Rect uv, Color32 color) {
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({corners[0], {uv.xMin(), uv.yMin()}});
    vertices.push_back({corners[1], {uv.xMax(), uv.yMin()}});
    vertices.push_back({corners[2], {uv.xMax(), uv.yMax()}});
    vertices.push_back({corners[3], {uv.xMin(), uv.yMax()}});
    polygons.push_back({first, 4, color});
}

void DrawItem::addPolygon(std::initializer_list<DrawVertex> vs, Color32 color) {
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), vs);
    polygons.push_back({first, static_cast<std::uint32_t>(vs.size()), color});
}

void DrawList::sort() {
    // Far items come first so that nearer ones draw over them; the stable sort keeps items equal
    // in all five keys in the order they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.creation != b.creation) return a.creation < b.creation;
        return a.sequence < b.sequence;
    });
}

float DrawContext::distanceTo(Vec3 world) const {
    if (!camera) return 0;
    const Transform* t = camera->transform();
    // Projects onto the forward axis, so a point 3 to the side and 4 ahead gives 4, not 5, and one
    // behind is negative.
    return Vec3::dot(world - t->position(), t->forward());
}

bool finite(const Affine& m) {
    for (const Vec3& v : {m.c0, m.c1, m.c2, m.t})
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

}  // namespace engine
