/*
 * Decides on each call where a dragged piece would land and lights those cells. It first tries the
 * block registered under the piece's own ID, then the cell closest to the piece's top-left point,
 * then an anchor near that cell, pulled back to fit. The closest cell and the lit cells carry over
 * to the next call and affect its decision, so one object has to see the frames in order. The
 * functions after the class supply a fixed plan and a drag path to run it on.
 */
#pragma once
// The board's per-frame drop check written as its rules read: every lookup through the coordinate
// maps, every event posted where it is found. The benchmark times the board against it and the
// tests hold the board to the same decisions and posts.

#include <algorithm>
#include <string>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace literal_check {

using namespace Game::RoomSort;

// Holds its own target state over a board built by the scene.
class LiteralDropCheck {
public:
    explicit LiteralDropCheck(LevelGrid& grid) : grid_(grid) {}

    BlockCell* closestCell() const { return closest_; }
    const std::vector<BlockCell*>& validCells() const { return valid_; }

    void CheckDropable(Block& piece) {
        // Each way out has to clear this flag, or all later frames return here at once. When the
        // closest cell does not fit, the clearing is left to TryFindValidCell and Anchored, which
        // do it on each of their exits.
        if (checking_) return;
        checking_ = true;
        Block* s = CheckIfSnapable(piece);
        if (s && IsBlockAvaiable(*s, piece)) {
            snapble_ = s;
            SetHighlight(false);
            valid_ = s->cells();
            mappings_.clear();
            for (std::size_t k = 0; k < piece.cells().size(); ++k) mappings_[piece.cells()[k]] = s->cells()[k];
            closest_ = grid_.cellDict().TryGet(s->OriginCoord());
            SetHighlight(true);
            checking_ = false;
            return;
        }
        if (snapble_) {
            snapble_ = nullptr;
            SetHighlight(false);
        }
        const engine::Vec3 tl = piece.TopLeftPos();
        BlockCell* a = grid_.cellDict().size() ? grid_.cellDict().TryGet(grid_.GetClosestCellIndex(tl)) : nullptr;
        // The distance limit applies only to the cell that was already closest, so a newly reached
        // cell goes on to the door rules at whatever distance. closest_ is kept on rejection: with
        // a _dragOffset of 1, a piece 1.2 away stays rejected until it comes nearer than 1 or
        // another cell becomes the closest.
        if (!a || (a == closest_ && Distance(a->transform()->position(), tl) >= grid_._dragOffset)) {
            SetHighlight(false);
            checking_ = false;
            Korbit::StaticBus<Game::EventBlockOutsideGrid>::Post();
            return;
        }
        closest_ = a;
        // Collected apart from valid_, so the cells lit in the last frame can still be switched
        // off and a failed attempt lights nothing.
        std::vector<BlockCell*> list;
        mappings_.clear();
        const Coordinate origin = piece.OriginCoord();
        for (BlockCell* v : piece.cells()) {
            // The shape is carried over as offsets from the piece's origin: anchor (3, 2), origin
            // (0, 0) and cell (1, 2) give target (4, 4).
            const Coordinate t = a->GetCoord() + (v->GetCoord() - origin);
            if (!Game::LevelHelper::IsValid(*LevelManager::Master(), t) || !IsMatching(t, *v->master())) {
                SetHighlight(false);
                TryFindValidCell(piece, a);
                return;
            }
            list.push_back(grid_.cellDict().TryGet(t));
            mappings_[v] = list.back();
        }
        SetHighlight(false);
        valid_ = list;
        SetHighlight(true);
        Korbit::StaticBus<Game::EventDoorMatchAll>::Post();
        checking_ = false;
    }

private:
    static float Distance(engine::Vec3 a, engine::Vec3 b) {
        const engine::Vec3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    Block* CheckIfSnapable(Block& piece) {
        // The lookup is by ID, so a piece snaps only to the block that shares its own. A distance
        // equal to snapSize() still snaps.
        auto it = grid_.blockDict().Dictionary.find(piece.master()->ID);
        if (it == grid_.blockDict().Dictionary.end()) return nullptr;
        return Distance(it->second->transform()->position(), piece.transform()->position()) <= Game::FactoryRoomSort::snapSize() ? it->second
                                                                                                                              : nullptr;
    }
    bool IsBlockAvaiable(Block& wrapper, Block& piece) {
        for (BlockCell* w : wrapper.cells()) {
            BlockCell* own = nullptr;
            if (!piece.TryGetCellByCoord(w->GetCoord(), own) || !IsMatching(w->GetCoord(), *own->master())) return false;
        }
        return true;
    }
    BlockCellMaster* Clone(Coordinate c) { return grid_.cloneMaster()->TryGetCellByCoord(c); }
    // Tests p as if it stood at c, which must have Value 0 in the clone. The && chain stops at the
    // first side that fails, so its order also decides which door events go out; reordering it
    // changes the posts even where the answer stays the same.
    bool IsMatching(Coordinate c, const BlockCellMaster& p) {
        if (!Game::LevelHelper::IsValid(*LevelManager::Master(), c)) return false;
        BlockCellMaster* o = Clone(c);
        if (!o || o->Value != 0) return false;
        return Inside(c, p, c.Up(), p.DoorInsideUp, [](auto& n) { return n.DoorOutsideDown; }) &&
               Inside(c, p, c.Down(), p.DoorInsideDown, [](auto& n) { return n.DoorOutsideUp; }) &&
               Inside(c, p, c.Left(), p.DoorInsideLeft, [](auto& n) { return n.DoorOutsideRight; }) &&
               Inside(c, p, c.Right(), p.DoorInsideRight, [](auto& n) { return n.DoorOutsideLeft; }) &&
               Outside(c, p, c.Up(), p.DoorOutsideUp, [](auto& n) { return n.DoorInsideDown; }, [](auto& m) { return m.DoorOutsideUp; }) &&
               Outside(c, p, c.Down(), p.DoorOutsideDown, [](auto& n) { return n.DoorInsideUp; }, [](auto& m) { return m.DoorOutsideDown; }) &&
               Outside(c, p, c.Left(), p.DoorOutsideLeft, [](auto& n) { return n.DoorInsideRight; }, [](auto& m) { return m.DoorOutsideLeft; }) &&
               Outside(c, p, c.Right(), p.DoorOutsideRight, [](auto& n) { return n.DoorInsideLeft; }, [](auto& m) { return m.DoorOutsideRight; });
    }
    // Judges one side by its inside door. Without a door it fails only when an occupied neighbour
    // has an outside door facing it. With a door, an absent or empty neighbour counts as a match:
    // below a cell of Value 0, DoorInsideUp posts EventDoorMatch, while below Value 3 without
    // DoorOutsideDown it posts EventDoorNotMatch and fails.
    template <class F>
    bool Inside(Coordinate, const BlockCellMaster& p, Coordinate at, bool door, F facing) {
        BlockCellMaster* n = Clone(at);
        const bool occupied = n && n->Value > 0;
        if (!door) return !(occupied && facing(*n));
        if (occupied && !facing(*n)) {
            Korbit::StaticBus<EventDoorNotMatch>::Post(EventDoorNotMatch{at, p.Coord()});
            return false;
        }
        Korbit::StaticBus<EventDoorMatch>::Post(EventDoorMatch{at, p.Coord()});
        return true;
    }
    // Judges one side by its outside door. When the neighbour is absent or has Value -1, the
    // level's own cell at c must have the same door, and nothing is posted; in the 8 x 8 plan a
    // door over the top edge passes only at (0, 7). An occupied neighbour without a facing inside
    // door fails, also without an event.
    template <class F, class G>
    bool Outside(Coordinate c, const BlockCellMaster& p, Coordinate at, bool door, F facing, G own) {
        if (!door) return true;
        BlockCellMaster* n = Clone(at);
        if (!n || n->Value == -1) {
            BlockCellMaster* m = LevelManager::Master()->TryGetCellByCoord(c);
            return m && own(*m);
        }
        if (n->Value == 0 || facing(*n)) {
            Korbit::StaticBus<EventDoorMatch>::Post(EventDoorMatch{at, p.Coord()});
            return true;
        }
        return false;
    }
    // Switching off also empties valid_, so a second call with false does nothing. A new list must
    // therefore be assigned after the old one is switched off and before the new one is lit.
    void SetHighlight(bool on) {
        if (valid_.empty()) return;
        for (BlockCell* v : valid_) v->SetHighlight(on);
        if (!on) valid_.clear();
    }
    // Looks for another anchor in two passes, first stepping back to valid cells, then to
    // unoccupied ones. Either result must lie within snapSize() of the piece's top-left point.
    void TryFindValidCell(Block& piece, BlockCell* anchor) {
        const LevelMaster& master = *LevelManager::Master();
        const Coordinate a = anchor->GetCoord();
        const int R = master.Row - 1, C = master.Column - 1;
        auto row = [R](int x) { return std::clamp(x, 0, R); };
        auto column = [C](int x) { return std::clamp(x, 0, C); };
        const Coordinate origin = piece.OriginCoord();
        int minI = 1 << 30, maxI = -(1 << 30), minJ = 1 << 30, maxJ = -(1 << 30);
        for (BlockCell* v : piece.cells()) {
            minI = std::min(minI, v->GetCoord().I);
            maxI = std::max(maxI, v->GetCoord().I);
            minJ = std::min(minJ, v->GetCoord().J);
            maxJ = std::max(maxJ, v->GetCoord().J);
        }
        const int dI = maxI - minI, dJ = maxJ - minJ;
        const engine::Vec3 tl = piece.TopLeftPos();
        const float snap = Game::FactoryRoomSort::snapSize();
        // Starts from the last row the piece would reach and steps back to a valid one, then does
        // the same for columns. A piece of two rows by three columns has dI 1 and dJ 2, so on a
        // full 8 x 8 board anchor (7, 6) clamps to last row 7 and last column 7, giving Ia 6 and
        // Ja 5.
        int b = row(a.I + dI);
        while (true) {
            if (Game::LevelHelper::IsValid(master, b, a.J)) break;
            if (--b <= 0) break;
        }
        const int Ia = row(b - dI);
        int r = column(a.J + dJ);
        while (true) {
            if (Game::LevelHelper::IsValid(master, b, r)) break;
            if (--r <= 0) break;
        }
        const int Ja = column(r - dJ);
        bool fits = true;
        for (BlockCell* v : piece.cells()) {
            const Coordinate t = Coordinate{Ia, Ja} + (v->GetCoord() - origin);
            if (!Game::LevelHelper::IsValid(master, t) || !IsMatching(t, *v->master())) {
                fits = false;
                break;
            }
        }
        if (fits && Distance(tl, grid_.cellDict().TryGet(Ia, Ja)->transform()->position()) <= snap) {
            if (Game::LevelHelper::IsValid(master, Ia, Ja)) Anchored(piece, grid_.cellDict().TryGet(Ia, Ja));
            else checking_ = false;
            return;
        }
        auto empty = [this](int i, int j) {
            BlockCellMaster* o = grid_.cloneMaster()->TryGetCellByCoord(i, j);
            return o && o->Value == 0;
        };
        // Steps back again from that place, now by occupancy. With dI 1 and Ia 4, a taken row 5
        // and an empty row 4 in column Ja give bb 4 and Ib 3. Only one column and then one row are
        // probed, so Anchored still has to test each cell of the piece.
        int bb = row(Ia + dI);
        if (bb >= 1)
            while (!empty(bb, Ja))
                if (--bb <= 0) {
                    bb = 0;
                    break;
                }
        const int Ib = row(bb - dI);
        int rb = column(Ja + dJ);
        if (rb >= 1)
            while (!empty(bb, rb))
                if (--rb <= 0) {
                    rb = 0;
                    break;
                }
        const int Jb = column(rb - dJ);
        if (Game::LevelHelper::IsValid(master, Ib, Jb) && Distance(tl, grid_.cellDict().TryGet(Ib, Jb)->transform()->position()) <= snap) {
            Anchored(piece, grid_.cellDict().TryGet(Ib, Jb));
            return;
        }
        checking_ = false;
    }
    // Applies the same distance limit and cell tests as CheckDropable, but a failure here ends the
    // frame with no further search and no EventBlockOutsideGrid.
    void Anchored(Block& piece, BlockCell* anchor) {
        if (!anchor || (anchor == closest_ && Distance(anchor->transform()->position(), piece.TopLeftPos()) >= grid_._dragOffset)) {
            SetHighlight(false);
            checking_ = false;
            return;
        }
        closest_ = anchor;
        std::vector<BlockCell*> list;
        mappings_.clear();
        const Coordinate origin = piece.OriginCoord();
        for (BlockCell* v : piece.cells()) {
            const Coordinate t = anchor->GetCoord() + (v->GetCoord() - origin);
            if (!Game::LevelHelper::IsValid(*LevelManager::Master(), t) || !IsMatching(t, *v->master())) {
                SetHighlight(false);
                checking_ = false;
                return;
            }
            list.push_back(grid_.cellDict().TryGet(t));
            mappings_[v] = list.back();
        }
        SetHighlight(false);
        valid_ = list;
        SetHighlight(true);
        Korbit::StaticBus<Game::EventDoorMatchAll>::Post();
        checking_ = false;
    }

    LevelGrid& grid_;
    BlockCell* closest_ = nullptr;
    std::vector<BlockCell*> valid_;
    std::unordered_map<BlockCell*, BlockCell*> mappings_;
    Block* snapble_ = nullptr;
    bool checking_ = false;
};

}  // namespace literal_check

namespace literal_check {

// The measured plan: 8 x 8 cells, 12 rooms in bands two rows tall, with doors between some of
// them and an entrance at the top right.
inline std::string EightByEightStage() {
    const int ids[8][8] = {
        {1, 1, 2, 2, 3, 3, 3, 4},     {1, 1, 2, 2, 3, 3, 3, 4},     {5, 5, 5, 6, 6, 7, 7, 7},     {5, 5, 5, 6, 6, 7, 7, 7},
        {8, 8, 9, 9, 9, 10, 10, 10}, {8, 8, 9, 9, 9, 10, 10, 10}, {11, 11, 11, 11, 12, 12, 12, 12}, {11, 11, 11, 11, 12, 12, 12, 12},
    };
    // Each door is written on one side only, on the cell it opens out of: (1, 1) leads right from
    // room 1 into room 2, and (4, 3) leads up from room 9 into room 6.
    auto doors = [](int i, int j) -> std::string {
        if (i == 1 && j == 1) return ",\"DoorOutsideRight\":true";
        if (i == 2 && j == 1) return ",\"DoorOutsideUp\":true";
        if (i == 3 && j == 4) return ",\"DoorOutsideRight\":true";
        if (i == 4 && j == 3) return ",\"DoorOutsideUp\":true";
        if (i == 6 && j == 2) return ",\"DoorOutsideUp\":true";
        if (i == 6 && j == 4) return ",\"DoorOutsideLeft\":true";
        if (i == 0 && j == 7) return ",\"DoorOutsideUp\":true";
        return "";
    };
    std::string cells, names;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            cells += std::string(cells.empty() ? "" : ",") + "{\"Value\":" + std::to_string(ids[i][j]) + ",\"I\":" + std::to_string(i) +
                     ",\"J\":" + std::to_string(j) + doors(i, j) + "}";
    for (int id = 1; id <= 12; ++id) names += std::string(id == 1 ? "" : ",") + "\"" + std::to_string(id) + "\":{\"Name\":\"Room " + std::to_string(id) + "\"}";
    return "{\"Row\":8,\"Column\":8,\"Cells\":[" + cells + "],\"BlockNames\":{" + names + "}}";
}

// The rooms placed on their own areas before the drag.
inline const std::vector<int> kPlaced = {1, 2, 3, 5, 6};
// The room dragged: two rows by three columns.
inline constexpr int kHeld = 9;

// Top-left points of the drag, frame by frame: across the board corner to corner, along row 3,
// then off the board below it.
inline std::vector<engine::Vec3> DragPath(engine::Vec3 origin, float cell) {
    std::vector<engine::Vec3> path;
    const float w = 8 * cell;
    // Dividing by steps - 1 puts both ends into each pass. With origin (0, 0) and cell 1 the
    // passes run from (-2, 2) to (10, -10), from (-2, -3) to (10, -3), and from (10, -12) back to
    // (-2, -12), 240 points in all.
    constexpr int steps = 80;
    for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / (steps - 1);
        path.push_back({origin.x - 2 + (w + 4) * t, origin.y + 2 - (w + 4) * t, 0});
    }
    for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / (steps - 1);
        path.push_back({origin.x - 2 + (w + 4) * t, origin.y - 3 * cell, 0});
    }
    for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / (steps - 1);
        path.push_back({origin.x + w + 2 - (w + 4) * t, origin.y - w - 4, 0});
    }
    return path;
}

}  // namespace literal_check
