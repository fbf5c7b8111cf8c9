#pragma once
// One cleaning level on the home map: its visiting character takes the level record from here, and
// once the level is won the spot shows the room the player cleaned and decorated in it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tilemap/tile.h"
#include "engine/tween/tween.h"

namespace engine {
class Tilemap;
class Transform;
}  // namespace engine
class ModeLevelData;
class NPCsUtilitis;

class MainSceneSpot : public engine::Component {
public:
    std::shared_ptr<ModeLevelData> level;
    engine::Handle<NPCsUtilitis> npc;
    // Parent of the rebuilt finished room; hidden while the level is unfinished.
    engine::Handle<engine::Transform> room;
    engine::TilePtr tile;
    engine::TilePtr paint;
    std::vector<engine::Handle<engine::Tilemap>> render;
    int startLayer = 0;
    std::vector<std::string> itemPos;
    int tileId = 0;
    int paintId = 0;

    // Rebuilds the finished room from its item records.
    void Instantiate();
    // "(x, y, z)" with three decimal numbers; anything else reads as (0, 0, 0).
    static engine::Vec3 StringToVector3(std::string_view text);
    // The stored floor tile and wall paint on the spot's tile assets, its tile maps refreshed.
    void ApplyTiles();

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Tween flight_, build_;
};
