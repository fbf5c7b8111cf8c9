#pragma once
// Draws the tile map on its object: one sprite quad per filled cell, for the rasteriser.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class Tilemap;

// One cell's picture, ready to draw.
struct TileDrawItem {
    // The cell's sprite, drawn at its own size (sprite->bounds() in the local space below).
    SpritePtr sprite;
    // Local-to-world placement of the sprite: the map's transform, moved so the sprite's pivot
    // sits on the cell centre.
    Affine transform;
    // The cell's colour times the map's colour.
    Color color;
    // The cell drawn.
    Vec3Int cell;
};

class TilemapRenderer : public Renderer {
public:
    // The tile map on the same object, or null.
    Tilemap* tilemap() const;
    // The filled cells that have a sprite, rows from the top down (higher y first), then by x;
    // lower z layers come first.
    std::vector<TileDrawItem> drawItems() const;
    // The world box around every drawn cell; size zero at the object's position when empty.
    Bounds bounds() const override;
    // The cells as quads; neighbours sharing a picture share one draw item.
    void draw(const DrawContext& context, DrawList& list) const override;
};

}  // namespace engine
