// The board's drop check: door rules, cell fits, the snap assist and the second-chance search.
// Lookups go through the plan's row-major arrays; every event is posted where the rules find it.

#include <algorithm>
#include <cmath>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

namespace {

// The result may lie outside the plan; the door checks test the looked-up cell for null.
Coordinate Neighbour(Coordinate c, Direction side) {
    switch (side) {
        case Direction::Up: return c.Up();
        case Direction::Down: return c.Down();
        case Direction::Left: return c.Left();
        case Direction::Right: return c.Right();
    }
    return c;
}

bool InsideDoor(const BlockCellMaster& c, Direction side) {
    switch (side) {
        case Direction::Up: return c.DoorInsideUp;
        case Direction::Down: return c.DoorInsideDown;
        case Direction::Left: return c.DoorInsideLeft;
        case Direction::Right: return c.DoorInsideRight;
    }
    return false;
}

bool OutsideDoor(const BlockCellMaster& c, Direction side) {
    switch (side) {
        case Direction::Up: return c.DoorOutsideUp;
        case Direction::Down: return c.DoorOutsideDown;
        case Direction::Left: return c.DoorOutsideLeft;
        case Direction::Right: return c.DoorOutsideRight;
    }
    return false;
}

// The door of the neighbour on that side that faces back toward the cell.
Direction Facing(Direction side) {
    switch (side) {
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
    }
    return side;
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// This order also decides the order in which door events are posted.
constexpr Direction kSides[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

}  // namespace

// An inside door accepts an occupied neighbour only if that has an outside door facing back; with
// an empty cell, a hole or the plan's edge beside it, it counts as matched. Without an inside
// door, the side fails only when an occupied neighbour turns an outside door toward it.
bool LevelGrid::CheckDoorInside(Coordinate c, const BlockCellMaster& p, Direction side) {
    const Coordinate at = Neighbour(c, side);
    const BlockCellMaster* n = _cloneMaster->CellAt(at.I, at.J);
    const bool occupied = n && n->Value > 0;
    const bool facing = occupied && OutsideDoor(*n, Facing(side));
    if (!InsideDoor(p, side)) return !(occupied && facing);
    if (occupied && !facing) {
        Korbit::StaticBus<EventDoorNotMatch>::Post(EventDoorNotMatch{at, p.Coord()});
        return false;
    }
    Korbit::StaticBus<EventDoorMatch>::Post(EventDoorMatch{at, p.Coord()});
    return true;
}

// A side without an outside door passes. Otherwise the neighbour must be empty or have an inside
// door facing back, except at a hole or the plan's edge, where the plan decides.
bool LevelGrid::CheckDoorOutside(Coordinate c, const BlockCellMaster& p, Direction side) {
    if (!OutsideDoor(p, side)) return true;
    const Coordinate at = Neighbour(c, side);
    const BlockCellMaster* n = _cloneMaster->CellAt(at.I, at.J);
    if (!n || n->Value == -1) {
        // An entrance: only where the plan has one.
        const BlockCellMaster* own = LevelManager::Master()->CellAt(c.I, c.J);
        return own && OutsideDoor(*own, side);
    }
    if (n->Value == 0 || InsideDoor(*n, Facing(side))) {
        Korbit::StaticBus<EventDoorMatch>::Post(EventDoorMatch{at, p.Coord()});
        return true;
    }
    return false;
}

// True when piece cell p may lie at c: a valid plan cell, still empty in the occupancy copy, with
// all four sides passing both door rules. Door events are posted along the way, so a call that
// ends in false may already have announced matches for earlier sides.
bool LevelGrid::IsMatching(Coordinate c, const BlockCellMaster& p) {
    const LevelMaster* master = LevelManager::Master();
    if (!master || !_cloneMaster || !LevelHelper::IsValid(*master, c)) return false;
    const BlockCellMaster* o = _cloneMaster->CellAt(c.I, c.J);
    if (!o || o->Value != 0) return false;
    for (Direction side : kSides)
        if (!CheckDoorInside(c, p, side)) return false;
    for (Direction side : kSides)
        if (!CheckDoorOutside(c, p, side)) return false;
    return true;
}

bool LevelGrid::IsBlockAvaiable(Block& wrapper, Block& piece) {
    for (BlockCell* board : wrapper.cells()) {
        // Cells are paired by coordinate here, so the piece must have a cell for each solution
        // cell of the room.
        BlockCell* own = piece.TryGetCellByCoord(board->GetCoord());
        if (!own || !IsMatching(board->GetCoord(), *own->master())) return false;
    }
    return true;
}

void LevelGrid::SetHighlight(bool on) {
    if (_validCells.empty()) return;
    for (BlockCell* view : _validCells) view->SetHighlight(on);
    // Off also forgets the target, so it must run before _validCells is overwritten, or the old
    // views would stay lit.
    if (!on) _validCells.clear();
}

void LevelGrid::Target(std::vector<BlockCell*> cells) {
    SetHighlight(false);
    _validCells = std::move(cells);
    SetHighlight(true);
}

// Makes the room's own solution cells the target. The caller switches the old highlight off first,
// since _validCells is replaced directly here.
void LevelGrid::HighlightSnapbleBlock(Block& wrapper, Block& piece) {
    _cellMappings.clear();
    const auto& own = piece.cells();
    const auto& board = wrapper.cells();
    // Cells are paired by index, up to the shorter of the two lists.
    for (std::size_t k = 0; k < own.size() && k < board.size(); ++k) _cellMappings.emplace_back(own[k], board[k]);
    _closestCell = ViewAt(wrapper.OriginCoord());
    _validCells = board;
    SetHighlight(true);
}

// Needs a current stage, which the callers check beforehand. After a misfit the two lists hold
// only the cells tried so far, so they may be used only when the result is true.
bool LevelGrid::FitAt(Block& piece, Coordinate a) {
    const LevelMaster& master = *LevelManager::Master();
    _nextCells.clear();
    _nextMappings.clear();
    const auto& views = piece.cells();
    const auto& offsets = piece.cellOffsets();
    for (std::size_t k = 0; k < views.size(); ++k) {
        const Coordinate t = a + offsets[k];
        if (!LevelHelper::IsValid(master, t) || !IsMatching(t, *views[k]->master())) return false;
        BlockCell* board = ViewAt(t);
        _nextCells.push_back(board);
        _nextMappings.emplace_back(views[k], board);
    }
    return true;
}

void LevelGrid::CheckDropable(Block& piece) {
    // Blocks re-entry, for instance from an event handler. Each way out below must clear the flag,
    // or later checks would be ignored until the release.
    if (_isChecking) return;
    _isChecking = true;
    if (!LevelManager::Master() || !_cloneMaster) {
        _isChecking = false;
        return;
    }

    // The room's own place is tried before the cell under the piece, so a snap wins over an
    // ordinary fit.
    Block* snap = _blockDict.CheckIfSnapable(piece);
    if (snap && IsBlockAvaiable(*snap, piece)) {
        _snapbleBlock = snap;
        SetHighlight(false);
        HighlightSnapbleBlock(*snap, piece);
        _isChecking = false;
        return;
    }
    // The piece has just left a snap target; its highlight goes before the normal search starts.
    if (_snapbleBlock) {
        _snapbleBlock.reset();
        SetHighlight(false);
    }

    const engine::Vec3 topLeft = piece.TopLeftPos();
    BlockCell* a = FindClosestCell(topLeft);
    // Lookup clamps to the edge, so a piece dragged off the board still gets a cell. Leaving is
    // noticed by distance, and only when the cell is the same as last time: with an offset of 2, a
    // piece 2.5 away from its unchanged cell counts as outside.
    if (!a || (a == _closestCell.get() && Distance(a->transformCached()->position(), topLeft) >= _dragOffset)) {
        SetHighlight(false);
        _isChecking = false;
        Korbit::StaticBus<EventBlockOutsideGrid>::Post();
        return;
    }

    _closestCell = a;
    _cellMappings.clear();
    if (!FitAt(piece, a->GetCoord())) {
        SetHighlight(false);
        // The fallback takes over the duty of clearing _isChecking.
        TryFindValidCell(piece, a);
        return;
    }
    // The mappings were emptied above, so the swap also leaves _nextMappings empty and keeps its
    // buffer for reuse.
    _cellMappings.swap(_nextMappings);
    Target(std::move(_nextCells));
    _nextCells = {};
    // Posted while the flag is still set, so a handler that calls the check again returns at once.
    Korbit::StaticBus<EventDoorMatchAll>::Post();
    _isChecking = false;
}

// Second chance after a misfit: shifts the anchor up and left, first past holes and then past
// occupied cells, and accepts a candidate only within the snap distance of the piece's top left.
// Each path ends with _isChecking cleared, directly or through the overload that takes an anchor.
void LevelGrid::TryFindValidCell(Block& piece, BlockCell* anchor) {
    const LevelMaster& master = *LevelManager::Master();
    const Coordinate a = anchor->GetCoord();
    const int R = master.Row - 1;
    const int C = master.Column - 1;
    auto row = [R](int x) { return std::clamp(x, 0, R); };
    auto column = [C](int x) { return std::clamp(x, 0, C); };
    // Largest row and column offsets: how far the piece reaches below and to the right of its
    // anchor.
    int dI = 0, dJ = 0;
    for (const Coordinate& off : piece.cellOffsets()) {
        dI = std::max(dI, off.I);
        dJ = std::max(dJ, off.J);
    }
    const engine::Vec3 topLeft = piece.TopLeftPos();
    const float snap = FactoryRoomSort::snapSize();

    // Past holes of the stage, upward then leftward.
    int b = row(a.I + dI);
    while (true) {
        if (LevelHelper::IsValid(master, b, a.J)) break;
        --b;
        if (b <= 0) break;
    }
    const int Ia = row(b - dI);
    // The right edge is treated likewise, along the row found above.
    int r = column(a.J + dJ);
    while (true) {
        if (LevelHelper::IsValid(master, b, r)) break;
        --r;
        if (r <= 0) break;
    }
    const int Ja = column(r - dJ);

    // The whole piece is tested at the shifted anchor, since the walks probed just one column and
    // one row.
    bool fits = true;
    for (std::size_t k = 0; k < piece.cells().size(); ++k) {
        const Coordinate t = Coordinate{Ia, Ja} + piece.cellOffsets()[k];
        if (!LevelHelper::IsValid(master, t) || !IsMatching(t, *piece.cells()[k]->master())) {
            fits = false;
            break;
        }
    }
    if (fits && Distance(topLeft, ViewAt(Ia, Ja)->transformCached()->position()) <= snap) {
        // A piece need not cover its own anchor, so the anchor may be a hole even though all cells
        // fit; the check then ends without a target.
        if (LevelHelper::IsValid(master, Ia, Ja)) CheckDropable(piece, ViewAt(Ia, Ja));
        else _isChecking = false;
        return;
    }

    // Past occupied cells, upward then leftward.
    auto empty = [this](int i, int j) {
        const BlockCellMaster* o = _cloneMaster->CellAt(i, j);
        return o && o->Value == 0;
    };
    // Starts from the hole-adjusted anchor. With anchor row 3 and reach 2, an occupied row 5 and
    // an empty row 4 in this column give anchor row 4 - 2 = 2.
    int bb = row(Ia + dI);
    if (bb >= 1) {
        while (true) {
            if (empty(bb, Ja)) break;
            --bb;
            if (bb <= 0) {
                bb = 0;
                break;
            }
        }
    }
    const int Ib = row(bb - dI);
    // Columns are probed along the row just found, so the order of the two walks affects the
    // result.
    int rb = column(Ja + dJ);
    if (rb >= 1) {
        while (true) {
            if (empty(bb, rb)) break;
            --rb;
            if (rb <= 0) {
                rb = 0;
                break;
            }
        }
    }
    const int Jb = column(rb - dJ);
    // Only the anchor and its distance are tested here; the overload decides whether all cells
    // fit.
    if (LevelHelper::IsValid(master, Ib, Jb) && Distance(topLeft, ViewAt(Ib, Jb)->transformCached()->position()) <= snap) {
        CheckDropable(piece, ViewAt(Ib, Jb));
        return;
    }
    _isChecking = false;
}

// Final attempt at a given anchor. A misfit ends the check instead of starting another search, so
// the fallback can't loop, and a rejected anchor posts no outside event.
void LevelGrid::CheckDropable(Block& piece, BlockCell* anchor) {
    if (!anchor ||
        (anchor == _closestCell.get() && Distance(anchor->transformCached()->position(), piece.TopLeftPos()) >= _dragOffset)) {
        SetHighlight(false);
        _isChecking = false;
        return;
    }
    _closestCell = anchor;
    // Cleared before the fit, so a misfit leaves no mappings from an earlier target.
    _cellMappings.clear();
    if (!FitAt(piece, anchor->GetCoord())) {
        SetHighlight(false);
        _isChecking = false;
        return;
    }
    _cellMappings.swap(_nextMappings);
    Target(std::move(_nextCells));
    _nextCells = {};
    Korbit::StaticBus<EventDoorMatchAll>::Post();
    _isChecking = false;
}

}  // namespace Game::RoomSort
