#pragma once
// One room of the house: its floor and wall tile maps and grids, cell-marker containers, prop
// parent, trash, clean flag and the props placed in it. The decoration and home scenes share it.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tilemap/tile.h"

namespace engine {
class Grid;
class Tilemap;
}  // namespace engine
class EventManager;

class Room : public engine::Component {
public:
    // The tile painted on the walls; its sprite is the chosen paint.
    engine::TilePtr wallTile;
    // The tile laid on the floor; its sprite is the chosen floor tile.
    engine::TilePtr floorTile;
    std::vector<engine::Handle<engine::Tilemap>> wallBase;
    // The wall maps that show wallTile.
    std::vector<engine::Handle<engine::Tilemap>> wallRender;
    // Tinted while the room is not shown.
    engine::Handle<engine::Tilemap> floorBase;
    // The floor map that shows floorTile.
    engine::Handle<engine::Tilemap> FloorRender;
    // The marker containers, active only while the room is current.
    std::vector<engine::Handle<engine::GameObject>> placement;
    // Shown while the room is not clean.
    engine::Handle<engine::GameObject> trash;
    bool clean = false;
    // The grid props snap to.
    engine::Handle<engine::Grid> floorGrid;
    std::vector<engine::Handle<engine::Grid>> wallGrid;
    // The props placed in this room.
    std::vector<engine::Handle<engine::GameObject>> listObject;
    engine::Handle<engine::Transform> objectParent;
    // The room's panel.
    engine::Handle<engine::GameObject> canvas;

    // The settings key that remembers a cleaned room.
    std::string TrashKey() const;

    // Refreshes the floor and wall maps so a changed tile sprite shows.
    void RoomLoad();
    void EnableRoom();
    void DisableRoom();
    void CheckClean();
    // Once per room: stores "<room name>trash", hides the trash and runs the decoration
    // walk-through's finishing step.
    void SetClean();
    void EnableCanvas();
    // Hub "drag".
    void DisableCanvas(engine::GameObject* any);
    static std::vector<engine::Vec3Int> GetAllPositionsInBounds(engine::BoundsInt box);
    void MainSceneEnableRoom();
    void MainSceneDisableRoom();
    // Appends the placed props to the settings text under the room's name.
    void RoomSave();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void SetGridsActive(bool active);
    engine::Handle<EventManager> hub_;
};
