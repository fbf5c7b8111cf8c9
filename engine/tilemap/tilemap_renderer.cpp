/*
 * Turns the map's filled cells into placed, tinted sprites and then into quads. drawItems does the
 * placing and ordering; bounds and draw both start from its result, so they agree on which cells
 * have a picture. The list is rebuilt on each call and nothing is cached, so map edits show
 * without any notification.
 */
#include "engine/tilemap/tilemap_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/placeholder.h"
#include "engine/tilemap/tilemap.h"

namespace engine {
namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Tilemap* TilemapRenderer::tilemap() const { return getComponent<Tilemap>(); }

std::vector<TileDrawItem> TilemapRenderer::drawItems() const {
    std::vector<TileDrawItem> items;
    const Tilemap* map = tilemap();
    if (!map) return items;
    const Affine toWorld = transform()->localToWorld();
    const Color tint = map->color();
    items.reserve(map->cells().size());
    for (const auto& [cell, c] : map->cells()) {
        if (!c.sprite) continue;
        Affine m = toWorld;
        // Only the translation changes; rotation and scale stay the map's. For a map at x 10,
        // unrotated with unit cells, cell 3 has its centre at 3.5 and lands at 13.5.
        m.t = toWorld.point(map->getCellCenterLocal(cell));
        items.push_back({c.sprite, m, multiply(c.color, tint), cell});
    }
    // Cells come ordered by z, then y up, then x: flip the rows within each layer.
    std::stable_sort(items.begin(), items.end(), [](const TileDrawItem& a, const TileDrawItem& b) {
        if (a.cell.z != b.cell.z) return a.cell.z < b.cell.z;
        // Cells of one row compare equal, and the stable sort keeps them in the map's rising x
        // order.
        return a.cell.y > b.cell.y;
    });
    return items;
}

Bounds TilemapRenderer::bounds() const {
    auto items = drawItems();
    if (items.empty()) return Bounds(transform()->position(), {});
    bool first = true;
    Bounds out;
    for (const auto& item : items) {
        Bounds local = item.sprite->bounds();
        Vec3 mn = local.min(), mx = local.max();
        // All four corners are transformed, since under rotation any of them can be the outermost.
        for (Vec3 corner : {Vec3{mn.x, mn.y, 0}, Vec3{mx.x, mn.y, 0}, Vec3{mn.x, mx.y, 0}, Vec3{mx.x, mx.y, 0}}) {
            Vec3 p = item.transform.point(corner);
            // Starting from the first corner keeps the world origin out of the box.
            if (first) out = Bounds(p, {});
            else out.encapsulate(p);
            first = false;
        }
    }
    return out;
}

void TilemapRenderer::draw(const DrawContext& context, DrawList& list) const {
    DrawItem* item = nullptr;
    std::uint32_t sequence = 0;
    for (const TileDrawItem& tile : drawItems()) {
        if (!finite(tile.transform)) continue;
        DrawItem picture;
        const Rect uv = placeholder::bind(*tile.sprite, picture);
        // Only a change from the previous tile's picture starts a new item, which preserves the
        // drawing order: pictures A, A, B, A give three items with sequences 0, 1 and 2.
        if (!item || item->texture != picture.texture || item->sampleRect != picture.sampleRect) {
            item = &addItem(context, list);
            item->sequence = sequence++;
            item->texture = picture.texture;
            item->sampleRect = picture.sampleRect;
        }
        const Bounds local = tile.sprite->bounds();
        const Vec3 mn = local.min(), mx = local.max();
        // These corners run around the quad's edge, unlike the row-by-row order in bounds, where
        // order is irrelevant.
        const Vec3 corners[4] = {tile.transform.point({mn.x, mn.y, 0}), tile.transform.point({mx.x, mn.y, 0}),
                                 tile.transform.point({mx.x, mx.y, 0}), tile.transform.point({mn.x, mx.y, 0})};
        item->addQuad(corners, uv, Color32::from(tile.color));
    }
}

}  // namespace engine
