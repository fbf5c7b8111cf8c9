#pragma once
// A tile map: tiles in the cells of the grid above it, each cell keeping the sprite and colour it
// took when set or last refreshed.

#include <map>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tile.h"

namespace engine {

// What one filled cell shows.
struct TileCell {
    // The tile set in the cell (never null in a map).
    TilePtr tile;
    // The tile's sprite when the cell was set or last refreshed.
    SpritePtr sprite;
    // The tile's colour when the cell was set or last refreshed.
    Color color;
};

// Orders cells by z, then y, then x, so walks are stable.
struct CellOrder {
    // True when a comes before b.
    bool operator()(Vec3Int a, Vec3Int b) const {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    }
};

class Tilemap : public Component {
public:
    // The grid on this object or the nearest one above it; null when there is none (unit cells).
    Grid* layoutGrid() const;

    // Whether a tile is set in the cell.
    bool hasTile(Vec3Int cell) const;
    // The tile in the cell, or null.
    TilePtr getTile(Vec3Int cell) const;
    // Sets the cell's tile, taking its sprite and colour now; null clears the cell.
    void setTile(Vec3Int cell, TilePtr tile);
    // The tiles of every cell of the box, x fastest, then y, then z (null for empty cells).
    std::vector<TilePtr> getTilesBlock(BoundsInt box) const;
    // Sets every cell of the box in the order getTilesBlock gives; throws std::invalid_argument
    // unless there is one entry per cell.
    void setTilesBlock(BoundsInt box, std::span<const TilePtr> tiles);
    // Empties every cell.
    void clearAllTiles();
    // The smallest box holding every filled cell; size zero when the map is empty.
    BoundsInt cellBounds() const;

    // The sprite a filled cell shows, or null.
    SpritePtr getSprite(Vec3Int cell) const;
    // The colour a filled cell shows (white when empty), before the map's tint.
    Color getColor(Vec3Int cell) const;
    // Tint of the whole map, multiplied with each cell's colour.
    Color color() const { return color_; }
    // Sets the tint of the whole map.
    void setColor(Color c) { color_ = c; }

    // Takes the tile's current sprite and colour into one cell (no effect on an empty cell).
    void refreshTile(Vec3Int cell);
    // Takes every tile's current sprite and colour into its cells.
    void refreshAllTiles();

    // The cell holding a world point, through this object's transform and the grid's cell size.
    Vec3Int worldToCell(Vec3 world) const;
    // The lower corner of a cell in world space.
    Vec3 cellToWorld(Vec3Int cell) const;
    // The middle of a cell in this object's local space.
    Vec3 getCellCenterLocal(Vec3Int cell) const;
    // The middle of a cell in world space.
    Vec3 getCellCenterWorld(Vec3Int cell) const;

    // Every filled cell, ordered by z, then y, then x.
    const std::map<Vec3Int, TileCell, CellOrder>& cells() const { return cells_; }

private:
    CellLayout layout() const;
    std::map<Vec3Int, TileCell, CellOrder> cells_;
    Color color_;
    mutable BoundsInt bounds_;
    mutable bool boundsValid_ = true;
};

}  // namespace engine
