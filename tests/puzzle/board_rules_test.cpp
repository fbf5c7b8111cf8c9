/*
 * Checks where a room may be placed, which door events that posts, and how the board maps
 * positions to cells and draws holes and entrances. A test sets the level text with Levels, builds
 * the board with Open, and may fill cells directly through Place. IsMatching then compares a
 * room's solution record with the occupancy copy, and its events land in posted, which Doors
 * filters. Coordinates are row first, then column.
 */
#include <gtest/gtest.h>

#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

class BoardRulesTest : public RoomSortTest {
protected:
    // Writes the room's solution record into the occupancy copy at (i, j).
    void Place(int id, Coordinate at) {
        // Every solution cell with this id is written to the same target, so this suits one-cell
        // rooms; with a larger room the last cell would win.
        for (const auto& cell : LevelManager::Master()->Cells)
            if (cell->Value == id) grid().cloneMaster()->CellAt(at.I, at.J)->Simulate(*cell);
    }
    // Returns the first solution cell of the room, by reference into the loaded level, so it
    // should not be kept across another Levels call.
    const BlockCellMaster& Record(int id) {
        for (const auto& cell : LevelManager::Master()->Cells)
            if (cell->Value == id) return *cell;
        // A wrong id in a test table ends the test here instead of comparing against some other
        // room.
        throw std::runtime_error("no room");
    }
    // Keeps the posting order and drops other events, so that comparisons see door results alone.
    std::vector<Posted> Doors() {
        std::vector<Posted> out;
        for (const auto& p : posted)
            if (p.name == "DoorMatch" || p.name == "DoorNotMatch") out.push_back(p);
        return out;
    }
};

// The worked examples of the door rules, on one-row plans of one-cell rooms.
TEST_F(BoardRulesTest, DoorRulesOnTheWorkedExamples) {
    struct Placed {
        int id;
        Coordinate at;
    };
    struct Case {
        const char* what;
        std::string stage;
        std::vector<Placed> placed;
        int room;
        Coordinate at;
        bool fits;
        std::vector<Posted> events;
    };
    // Room 1 alone names the door, yet room 2 gets the matching one on its left, as the events
    // below show.
    const std::string ab = StageText({{{1, "R"}, {2, ""}}});
    const std::string abc = StageText({{{1, "R"}, {2, ""}, {3, ""}}});
    const std::string entrance = StageText({{{1, "U"}, {2, ""}, {3, "U"}}, {{4, ""}, {5, ""}, {6, ""}}});
    // The first coordinate of an event is the cell the door faces, and the second is the room's
    // own cell in the solution, not where it is being tried. B tried at (0, 2) faces (0, 1) and
    // its home is (0, 1), hence the equal pair. A door facing an empty cell counts as a match.
    const std::vector<Case> cases = {
        {"B alone at its place", ab, {}, 2, {0, 1}, true, {{"DoorMatch", {0, 0}, {0, 1}}}},
        {"A beside a placed B", ab, {{2, {0, 1}}}, 1, {0, 0}, true, {{"DoorMatch", {0, 1}, {0, 0}}}},
        {"C on B's cell beside a placed A", abc, {{1, {0, 0}}}, 3, {0, 1}, false, {}},
        {"B on C's cell beside a placed A", abc, {{1, {0, 0}}}, 2, {0, 2}, true, {{"DoorMatch", {0, 1}, {0, 1}}}},
        {"A beside the gap, B on C's cell", abc, {{2, {0, 2}}}, 1, {0, 0}, true, {{"DoorMatch", {0, 1}, {0, 0}}}},
        {"C in the gap beside A", abc, {{1, {0, 0}}, {2, {0, 2}}}, 3, {0, 1}, false, {}},
        {"B in the gap beside A", abc, {{1, {0, 0}}}, 2, {0, 1}, true, {{"DoorMatch", {0, 0}, {0, 1}}}},
        {"an entrance on a row-0 cell with an entrance", entrance, {}, 1, {0, 2}, true, {}},
        {"an entrance on a row-0 cell without one", entrance, {}, 1, {0, 1}, false, {}},
        {"an entrance below an empty cell", entrance, {}, 1, {1, 1}, true, {{"DoorMatch", {0, 1}, {0, 0}}}},
        {"an entrance below a room without the facing door", entrance, {{2, {0, 1}}}, 1, {1, 1}, false, {}},
        {"an occupied cell", ab, {{2, {0, 1}}}, 1, {0, 1}, false, {}},
    };
    for (const auto& c : cases) {
        // The level is reloaded for each case, so rooms placed by an earlier one do not stay on
        // the board.
        Levels({{c.stage}});
        Open();
        for (const auto& p : c.placed) Place(p.id, p.at);
        // Cleared after the setup so that only events from IsMatching are compared.
        posted.clear();
        EXPECT_EQ(grid().IsMatching(c.at, Record(c.room)), c.fits) << c.what;
        EXPECT_EQ(Doors(), c.events) << c.what;
    }
}

TEST_F(BoardRulesTest, AnInsideDoorFacingAnOccupiedWallPostsNotMatch) {
    // Room 2 has the inside door toward room 1; a room 3 without the facing door sits at (0,0).
    Levels({{StageText({{{1, "R"}, {2, ""}, {3, ""}}})}});
    Open();
    Place(3, {0, 0});
    posted.clear();
    // The door of room 2 faces (0, 0), which is taken by a room without a door there. Unlike the
    // blocked entrance in the table above, this refusal is also announced.
    EXPECT_FALSE(grid().IsMatching({0, 1}, Record(2)));
    EXPECT_EQ(Doors(), (std::vector<Posted>{{"DoorNotMatch", {0, 0}, {0, 1}}}));
}

// Cells are 1.1 apart. The bounds centre is the first cell's centre plus half the board: -1.65 + 4
// * 1.1 / 2 = 0.55 across and 1.1 - 3 * 1.1 / 2 = -0.55 down. Each side is the cell span plus 1.2,
// so 4.4 becomes 5.6 and 3.3 becomes 4.5.
TEST_F(BoardRulesTest, BoardBoundsStartAtTheCentreOfTheFirstCell) {
    Levels({{StageText({{{1, ""}, {1, ""}, {2, ""}, {2, ""}}, {{3, ""}, {3, ""}, {3, ""}, {3, ""}}, {{4, ""}, {4, ""}, {5, ""}, {5, ""}}})}});
    Open();
    // Move the stage root to the world origin, as in the worked example.
    manager().goStage()->transform()->setPosition({0, 0, 0});
    const engine::Bounds b = grid().GetBounds();
    EXPECT_NEAR(grid().origin().x, -1.65f, 1e-4f);
    EXPECT_NEAR(grid().origin().y, 1.1f, 1e-4f);
    EXPECT_NEAR(b.center.x, 0.55f, 1e-4f);
    EXPECT_NEAR(b.center.y, -0.55f, 1e-4f);
    EXPECT_NEAR(b.size().x, 5.6f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.5f, 1e-4f);
    // The nearest cell is taken by floor, not by distance.
    EXPECT_EQ(grid().GetClosestCellIndex({0.5f, 0.3f, 0}), (Coordinate{1, 1}));
    // Points off the board are clamped to the nearest row and column, here the first and last
    // corners of a 3 by 4 board.
    EXPECT_EQ(grid().GetClosestCellIndex({-9, 9, 0}), (Coordinate{0, 0}));
    EXPECT_EQ(grid().GetClosestCellIndex({9, -9, 0}), (Coordinate{2, 3}));
}

TEST_F(BoardRulesTest, TheBoardHidesHolesAndShowsEntrances) {
    Levels({{StageText({{{1, "U"}, {-1, ""}}, {{1, "R"}, {2, ""}}})}});
    Open();
    // A hole still has an entry in the dictionary, but it is not shown.
    BlockCell* hole = grid().cellDict().TryGet(0, 1);
    EXPECT_FALSE(hole->shown());
    BlockCell* entrance = grid().cellDict().TryGet(0, 0);
    EXPECT_TRUE(entrance->_doorOutsideUp->IsActive());
    EXPECT_FALSE(entrance->_goWallUp->activeSelf());
    EXPECT_TRUE(entrance->_goWallRight->activeSelf());
    // An inner door keeps the template's state (hidden).
    EXPECT_FALSE(grid().cellDict().TryGet(1, 0)->_doorOutsideRight->IsActive());
    // The occupancy copy keeps -1 for holes, while usable cells start at 0 whatever room the
    // solution puts there.
    EXPECT_EQ(grid().cloneMaster()->CellAt(0, 1)->Value, -1);
    EXPECT_EQ(grid().cloneMaster()->CellAt(1, 1)->Value, 0);
}

}  // namespace
