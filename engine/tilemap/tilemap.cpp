/*
 * Stores the filled cells in an ordered map, each with its tile and a copy of the sprite and
 * colour taken from it. Later changes to a tile therefore show only after refreshTile or
 * refreshAllTiles copies them again. Edits only mark the cached bounds stale, and cellBounds
 * rescans on the next request. Position queries combine this object's transform with the cell size
 * of the nearest grid.
 */
#include "engine/tilemap/tilemap.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Cells of a box in block order: x fastest, then y, then z.
template <class F>
void forEachCell(BoundsInt box, F&& f) {
    Vec3Int lo = box.min(), hi = box.max();
    // The index counts cells in visiting order: in a 2 by 2 by 1 box at the origin, cell (1, 0, 0)
    // gets 1 and cell (0, 1, 0) gets 2.
    std::size_t i = 0;
    for (int z = lo.z; z < hi.z; ++z)
        for (int y = lo.y; y < hi.y; ++y)
            for (int x = lo.x; x < hi.x; ++x) f(Vec3Int{x, y, z}, i++);
}

std::size_t cellCount(BoundsInt box) {
    // Widening to long long comes before abs, since abs of the lowest int overflows.
    return static_cast<std::size_t>(std::abs(static_cast<long long>(box.size.x))) *
           static_cast<std::size_t>(std::abs(static_cast<long long>(box.size.y))) *
           static_cast<std::size_t>(std::abs(static_cast<long long>(box.size.z)));
}

}  // namespace

Grid* Tilemap::layoutGrid() const { return getComponentInParent<Grid>(); }

bool Tilemap::hasTile(Vec3Int cell) const { return cells_.count(cell) != 0; }

TilePtr Tilemap::getTile(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::setTile(Vec3Int cell, TilePtr tile) {
    // Both filling and clearing can move the bounds, so the cache is dropped before the branch.
    boundsValid_ = false;
    if (!tile) {
        cells_.erase(cell);
        return;
    }
    TileCell& c = cells_[cell];
    c.sprite = tile->sprite;
    c.color = tile->color;
    // The move comes last because it empties the parameter that the two lines above read.
    c.tile = std::move(tile);
}

std::vector<TilePtr> Tilemap::getTilesBlock(BoundsInt box) const {
    std::vector<TilePtr> out(cellCount(box));
    forEachCell(box, [&](Vec3Int c, std::size_t i) { out[i] = getTile(c); });
    return out;
}

void Tilemap::setTilesBlock(BoundsInt box, std::span<const TilePtr> tiles) {
    // The check runs before any cell changes, so a wrong count leaves the map untouched; it also
    // keeps tiles[i] inside the span. Null entries clear their cells.
    if (tiles.size() != cellCount(box)) throw std::invalid_argument("setTilesBlock: one tile per cell of the box is needed");
    forEachCell(box, [&](Vec3Int c, std::size_t i) { setTile(c, tiles[i]); });
}

void Tilemap::clearAllTiles() {
    cells_.clear();
    boundsValid_ = false;
}

BoundsInt Tilemap::cellBounds() const {
    if (boundsValid_) return bounds_;
    // The reset matters for a map that has been emptied, which would otherwise return its former
    // box.
    bounds_ = {};
    if (!cells_.empty()) {
        Vec3Int lo = cells_.begin()->first, hi = lo;
        for (const auto& [c, _] : cells_) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
        // Here hi is the last filled cell, so one is added per axis to get a size: cells 2 to 5
        // give 5 - 2 + 1 = 4.
        bounds_ = {lo, hi - lo + Vec3Int{1, 1, 1}};
    }
    boundsValid_ = true;
    return bounds_;
}

SpritePtr Tilemap::getSprite(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.sprite;
}

Color Tilemap::getColor(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::white() : it->second.color;
}

void Tilemap::refreshTile(Vec3Int cell) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    // The tile needs no null check, as setTile erases the cell instead of storing null.
    it->second.sprite = it->second.tile->sprite;
    it->second.color = it->second.tile->color;
}

void Tilemap::refreshAllTiles() {
    for (auto& [_, c] : cells_) {
        c.sprite = c.tile->sprite;
        c.color = c.tile->color;
    }
}

Vec3Int Tilemap::worldToCell(Vec3 world) const {
    // The map's own transform is used even when the grid sits on a parent, so moving the map moves
    // its cells.
    Vec3 local = transform()->inverseTransformPoint(world);
    const Grid* g = layoutGrid();
    // Asking the grid itself, not its layout, keeps its zero-size warning.
    return g ? g->localToCell(local) : CellLayout{}.localToCell(local);
}

Vec3 Tilemap::cellToWorld(Vec3Int cell) const { return transform()->transformPoint(layout().cellToLocal(cell)); }
Vec3 Tilemap::getCellCenterLocal(Vec3Int cell) const { return layout().cellCenterLocal(cell); }
Vec3 Tilemap::getCellCenterWorld(Vec3Int cell) const { return transform()->transformPoint(getCellCenterLocal(cell)); }

CellLayout Tilemap::layout() const {
    // The grid is looked up on each call, so a new cell size takes effect at once.
    const Grid* g = layoutGrid();
    return g ? g->layout() : CellLayout{};
}

}  // namespace engine
