#pragma once
// A tile: a shared, mutable asset naming the sprite and colour that tile maps draw in its cells.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace engine {

// Tile maps hold tiles by shared pointer: a change to a tile reaches every map that uses it at
// that map's next refresh.
class Tile : public Asset {
public:
    // The picture drawn in each cell; kept as the very object set, so callers can find it again.
    SpritePtr sprite;
    // The tile's own tint, multiplied with the map's colour.
    Color color;
};

using TilePtr = std::shared_ptr<Tile>;

// Reads a tile asset: {"sprite": "<resource path of a sprite record>", "color": {"r", "g", "b", "a"}}.
// A sprite that cannot be found leaves the tile without one and logs an error.
void from_json(const nlohmann::json& j, Tile& tile);

}  // namespace engine
