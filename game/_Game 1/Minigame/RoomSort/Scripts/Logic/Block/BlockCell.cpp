/*
 * Controls how one cell looks: its doors, walls, grid lines and floor colour. Init sets it up as
 * part of a piece and InitGrid as part of the board, and the _isGrid flag they set decides which
 * doors count from then on. Bus events then recolour it under two flags: _isWarning stops
 * highlighting from repainting the doors, and _isForceHighlight refuses to switch the highlight
 * off until a piece is dropped on the board.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

namespace {
// Accepts null, so callers can pass a wall or grid line that is not assigned, and skips setActive
// when the state already matches.
void show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}
}  // namespace

void BlockCell::awake() {
    Korbit::StaticBus<EventTouchUp>::Subscribe(this, &BlockCell::StaticBus_TouchUp);
    Korbit::StaticBus<EventDoorNotMatch>::Subscribe(this, &BlockCell::StaticBus_DoorNotMatch);
    Korbit::StaticBus<EventDoorMatch>::Subscribe(this, &BlockCell::StaticBus_DoorMatch);
    Korbit::StaticBus<EventDoorMatchAll>::Subscribe(this, &BlockCell::StaticBus_DoorMatchAll);
    Korbit::StaticBus<EventBlockOutsideGrid>::Subscribe(this, &BlockCell::StaticBus_BlockOutsideGrid);
    Korbit::StaticBus<EventBlockDropOnGrid>::Subscribe(this, &BlockCell::StaticBus_BlockDropOnGrid);
}

void BlockCell::onDestroy() {
    Korbit::StaticBus<EventTouchUp>::Unsubscribe(this, &BlockCell::StaticBus_TouchUp);
    Korbit::StaticBus<EventDoorNotMatch>::Unsubscribe(this, &BlockCell::StaticBus_DoorNotMatch);
    Korbit::StaticBus<EventDoorMatch>::Unsubscribe(this, &BlockCell::StaticBus_DoorMatch);
    Korbit::StaticBus<EventDoorMatchAll>::Unsubscribe(this, &BlockCell::StaticBus_DoorMatchAll);
    Korbit::StaticBus<EventBlockOutsideGrid>::Unsubscribe(this, &BlockCell::StaticBus_BlockOutsideGrid);
    Korbit::StaticBus<EventBlockDropOnGrid>::Unsubscribe(this, &BlockCell::StaticBus_BlockDropOnGrid);
}

// False for a cell whose record is invalid, as both set-up methods hide its root; handlers use
// this to ignore such cells.
bool BlockCell::shown() const {
    auto* root = _root.get();
    return root && root->activeSelf();
}

void BlockCell::Init(BlockCellMaster* record) {
    _cell = record;
    _isGrid = false;
    if (record->IsInValid) {
        show(_root.get(), false);
        return;
    }
    // Doors must be set before the walls, because SetCornor asks which doors are active to decide
    // where a wall goes.
    SetDoor();
    const LevelMaster* level = LevelManager::Master();
    // Without a loaded level or an owning room, the walls stay as the template has them.
    if (level && record->Block) SetCornor(BlockCellHelper::GetBlockCornor(*level, *record->Block, *record));
}

void BlockCell::InitGrid(BlockCellMaster* record) {
    _cell = record;
    _isGrid = true;
    if (record->IsInValid) {
        show(_root.get(), false);
        return;
    }
    SetDoorGrid();
}

void BlockCell::SetDoor() {
    const BlockCellMaster& c = *_cell;
    const std::array<std::pair<Door*, bool>, 8> flags{{
        {_doorOutsideUp.get(), c.DoorOutsideUp},
        {_doorInsideUp.get(), c.DoorInsideUp},
        {_doorOutsideDown.get(), c.DoorOutsideDown},
        {_doorInsideDown.get(), c.DoorInsideDown},
        {_doorOutsideLeft.get(), c.DoorOutsideLeft},
        {_doorInsideLeft.get(), c.DoorInsideLeft},
        {_doorOutsideRight.get(), c.DoorOutsideRight},
        {_doorInsideRight.get(), c.DoorInsideRight},
    }};
    // Each door reference may be empty, in which case its flag has no effect.
    for (const auto& [door, on] : flags)
        if (door) door->SetEnabled(on);
}

void BlockCell::SetDoorGrid() {
    const LevelMaster* level = LevelManager::Master();
    const BlockCellMaster& c = *_cell;
    const Coordinate at = c.Coord();
    const std::array<std::tuple<Direction, Coordinate, bool>, 4> sides{{
        {Direction::Up, at.Up(), c.DoorOutsideUp},
        {Direction::Down, at.Down(), c.DoorOutsideDown},
        {Direction::Left, at.Left(), c.DoorOutsideLeft},
        {Direction::Right, at.Right(), c.DoorOutsideRight},
    }};
    for (const auto& [side, n, on] : sides) {
        // Only sides without a valid neighbour get their door set, so a side facing another valid
        // cell keeps its present state. With no level loaded, all four sides are set from the
        // record.
        if (level && LevelHelper::IsValid(*level, n)) continue;
        if (Door* door = outsideDoor(side)) door->SetEnabled(on);
    }
}

void BlockCell::DisableAllWall() {
    for (auto side : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) show(wall(side), false);
}

// Walls the listed sides, leaving a gap where a door is active. Given Up and Left with a door on
// Up, only the Left wall is shown; Down and Right stay hidden from the reset. Grid lines change
// only on the listed sides.
void BlockCell::SetCornor(std::span<const Direction> sides) {
    DisableAllWall();
    for (Direction side : sides) {
        const bool door = IsDoorExist(side);
        show(wall(side), !door);
        show(gridLine(side), !door && _isGrid);
    }
}

// A board cell looks at its outside door alone, while a piece's cell counts either door on that
// side.
bool BlockCell::IsDoorExist(Direction side) {
    Door* out = outsideDoor(side);
    if (_isGrid) return out && out->IsActive();
    Door* in = insideDoor(side);
    return (in && in->IsActive()) || (out && out->IsActive());
}

void BlockCell::SetHighlight(bool on) {
    // A forced highlight outlasts ordinary requests to switch off; the flag has to be cleared
    // first.
    if (_isForceHighlight && !on) return;
    _isHighlight = on;
    if (auto* floor = _floorRenderer.get()) floor->setColor(on ? _highlightColor : _defaultColor);
    // The floor has already changed colour by now; only the doors stay as the warning painted
    // them.
    if (_isWarning) return;
    if (on) ColorDoors(_highlightColor, Door::ColorType::Highlight);
    else ColorDoors(_defaultColor, Door::ColorType::Default);
}

// Paints the doors without touching _isWarning, which the event handlers set and clear themselves.
void BlockCell::SetWarning(bool on) {
    if (on) ColorDoors(_warningColor, Door::ColorType::Warning);
    else ColorDoors(_defaultColor, Door::ColorType::Default);
}

void BlockCell::SetForceHighlight() {
    // Set before the call so that later SetHighlight(false) calls are refused.
    _isForceHighlight = true;
    SetHighlight(true);
}

void BlockCell::ColorDoors(engine::Color color, Door::ColorType type) {
    // The inside doors of a board cell are left out, in line with IsDoorExist.
    if (_isGrid) {
        for (Door* door : {_doorOutsideUp.get(), _doorOutsideDown.get(), _doorOutsideLeft.get(), _doorOutsideRight.get()})
            if (door) door->SetColor(color, type);
        return;
    }
    for (Door* door : doors())
        if (door) door->SetColor(color, type);
}

std::array<Door*, 8> BlockCell::doors() const {
    return {_doorOutsideUp.get(),   _doorInsideUp.get(),   _doorOutsideDown.get(),  _doorInsideDown.get(),
            _doorOutsideLeft.get(), _doorInsideLeft.get(), _doorOutsideRight.get(), _doorInsideRight.get()};
}

// Gives null for an unassigned object, which show accepts.
engine::GameObject* BlockCell::wall(Direction side) const {
    switch (side) {
        case Direction::Up: return _goWallUp.get();
        case Direction::Down: return _goWallDown.get();
        case Direction::Left: return _goWallLeft.get();
        case Direction::Right: return _goWallRight.get();
    }
    return nullptr;
}

engine::GameObject* BlockCell::gridLine(Direction side) const {
    switch (side) {
        case Direction::Up: return _goGridUp.get();
        case Direction::Down: return _goGridDown.get();
        case Direction::Left: return _goGridLeft.get();
        case Direction::Right: return _goGridRight.get();
    }
    return nullptr;
}

Door* BlockCell::outsideDoor(Direction side) const {
    switch (side) {
        case Direction::Up: return _doorOutsideUp.get();
        case Direction::Down: return _doorOutsideDown.get();
        case Direction::Left: return _doorOutsideLeft.get();
        case Direction::Right: return _doorOutsideRight.get();
    }
    return nullptr;
}

Door* BlockCell::insideDoor(Direction side) const {
    switch (side) {
        case Direction::Up: return _doorInsideUp.get();
        case Direction::Down: return _doorInsideDown.get();
        case Direction::Left: return _doorInsideLeft.get();
        case Direction::Right: return _doorInsideRight.get();
    }
    return nullptr;
}

// A stale warning would keep the doors from highlighting on the next drag.
void BlockCell::StaticBus_TouchUp(EventTouchUp&) {
    if (!shown()) return;
    SetHighlight(false);
    // During a warning, SetHighlight resets just the floor, so this call is what returns the doors
    // to their default colour.
    SetWarning(false);
    _isWarning = false;
}

void BlockCell::StaticBus_DoorNotMatch(EventDoorNotMatch& e) {
    if (!_cell || !shown()) return;
    // One event marks both sides of a mismatch. With GridCoord (2,1) and BlockCoord (4,3), the
    // board cell at (2,1) and a piece's cell at (4,3) turn to the warning colour.
    if (_cell->Coord() != (_isGrid ? e.GridCoord : e.BlockCoord)) return;
    _isWarning = true;
    SetWarning(true);
}

void BlockCell::StaticBus_DoorMatch(EventDoorMatch&) {
    if (_isGrid || !shown()) return;
    if (_isWarning) {
        // The flag must drop before SetHighlight below, which would otherwise leave the doors
        // without the highlight colour.
        _isWarning = false;
        SetWarning(false);
    }
    SetHighlight(true);
}

void BlockCell::StaticBus_DoorMatchAll(EventDoorMatchAll&) {
    if (!_isWarning || !shown()) return;
    SetWarning(false);
    if (_isHighlight) SetHighlight(true);
}

void BlockCell::StaticBus_BlockOutsideGrid(EventBlockOutsideGrid&) {
    if (_isGrid || !_cell || !_cell->Block || !shown()) return;
    // The piece is taken from Block::Selected and not from the event, so nothing happens when no
    // piece is held. Matching by room ID limits the warning to cells of the held room.
    Block* held = Block::Selected().get();
    if (!held || !held->master() || held->master()->ID != _cell->Block->ID) return;
    _isWarning = true;
    SetWarning(true);
}

void BlockCell::StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&) {
    if (!_isForceHighlight) return;
    // Cleared first, or SetHighlight(false) would return without doing anything.
    _isForceHighlight = false;
    SetHighlight(false);
}

}  // namespace Game::RoomSort
