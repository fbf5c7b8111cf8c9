#pragma once
// A cell view: a floor tile with four walls, four grid lines and eight doors, on the board or in a
// piece; it recolours itself from the board's door checks and the touch events.

#include <array>
#include <span>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Door/Door.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Direction.h"
#include "engine/render/sprite_renderer.h"

namespace Game::RoomSort {

class BlockCell : public Korbit::MonoCached {
public:
    // A piece cell: shows its doors and the walls toward sides without a cell of its room.
    void Init(BlockCellMaster* record);
    // A board cell: hides holes, shows the entrances on the plan's edge and toward holes.
    void InitGrid(BlockCellMaster* record);
    // Hides every wall, then shows the wall (and, on the board, the grid line) of each listed side
    // that has no door.
    void SetCornor(std::span<const Direction> sides);
    void SetGridCornor(std::span<const Direction> sides) { SetCornor(sides); }
    // Shows each of the eight door views exactly when the record has that door.
    void SetDoor();
    // Shows the outside doors toward the edge of the plan or a hole when the record has them.
    void SetDoorGrid();
    void DisableAllWall();
    // Board cell: the outside door of that side is shown; piece cell: either door of that side.
    bool IsDoorExist(Direction side);
    void SetHighlight(bool on);
    void SetWarning(bool on);
    void SetForceHighlight();
    Coordinate GetCoord() const { return _cell->Coord(); }

    BlockCellMaster* master() const { return _cell; }
    bool isGrid() const { return _isGrid; }
    bool isHighlight() const { return _isHighlight; }
    bool isWarning() const { return _isWarning; }
    bool isForceHighlight() const { return _isForceHighlight; }
    void setForceHighlightFlag(bool on) { _isForceHighlight = on; }
    // Whether the visible part is shown (false for holes and placeholders).
    bool shown() const;

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::GameObject> _goGridUp, _goGridDown, _goGridLeft, _goGridRight;
    engine::Handle<engine::SpriteRenderer> _floorRenderer;
    engine::Handle<engine::GameObject> _goWallUp, _goWallDown, _goWallLeft, _goWallRight;
    engine::Handle<Door> _doorOutsideUp, _doorInsideUp, _doorOutsideDown, _doorInsideDown;
    engine::Handle<Door> _doorOutsideLeft, _doorInsideLeft, _doorOutsideRight, _doorInsideRight;
    engine::Color _defaultColor{1, 1, 1, 1};
    engine::Color _highlightColor{0.55f, 0.9f, 0.55f, 1};
    engine::Color _warningColor{0.95f, 0.35f, 0.3f, 1};

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_TouchUp(EventTouchUp&);
    void StaticBus_DoorNotMatch(EventDoorNotMatch& e);
    void StaticBus_DoorMatch(EventDoorMatch&);
    void StaticBus_DoorMatchAll(EventDoorMatchAll&);
    void StaticBus_BlockOutsideGrid(EventBlockOutsideGrid&);
    void StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&);
    // The four outside doors on the board, all eight in a piece.
    void ColorDoors(engine::Color color, Door::ColorType type);
    std::array<Door*, 8> doors() const;
    engine::GameObject* wall(Direction side) const;
    engine::GameObject* gridLine(Direction side) const;
    Door* outsideDoor(Direction side) const;
    Door* insideDoor(Direction side) const;

    BlockCellMaster* _cell = nullptr;
    bool _isGrid = false;
    bool _isHighlight = false;
    bool _isWarning = false;
    bool _isForceHighlight = false;
};

}  // namespace Game::RoomSort
