/*
 * Checks where a held piece would land and what its release does to the board. A test puts the
 * piece at a world point, calls CheckDropable for one frame, then reads the target cells, the
 * anchor and the posted events. OnTouchUp then acts on the result of that last check, so the check
 * has to come first. The stages are small rows and columns of rooms, which keeps the expected
 * cells easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

class DropCheckTest : public RoomSortTest {
protected:
    // Holds the piece so its top-left point lies at the world point, as a drag would.
    void HoldAt(Block& p, engine::Vec3 topLeft) {
        // Marks the piece as selected without a pointer press, then shifts it by the gap between
        // the wanted point and its present top-left point.
        Block::Selected() = &p;
        p.transform()->translate(topLeft - p.TopLeftPos());
    }
    // The cell must be on the board, as the lookup result is used without a check.
    engine::Vec3 CellAt(int i, int j) { return grid().cellDict().TryGet(i, j)->transform()->position(); }
    std::vector<Coordinate> Target() {
        std::vector<Coordinate> out;
        for (BlockCell* c : grid().validCells()) out.push_back(c->GetCoord());
        return out;
    }
};

const std::string kRow = StageText({{{1, ""}, {2, ""}, {3, ""}}});
// Four rooms two rows tall, one per column.
const std::string kColumns = StageText({{{1, ""}, {2, ""}, {3, ""}, {4, ""}}, {{1, ""}, {2, ""}, {3, ""}, {4, ""}}});

TEST_F(DropCheckTest, TheSnapAssistTargetsTheOwnPlaceEvenOffItsAnchor) {
    Levels({{kRow}});
    Open();
    Block& p = piece(2);
    // At the default cell size of 1.1, a shift of 1.2 puts the piece 0.1 past the next column. The
    // nearest cell is then (0,2), yet the target must stay its own place (0,1).
    p.transform()->setPosition(wrapper(2).transform()->position() + engine::Vec3{1.2f, 0, 0});
    EXPECT_EQ(grid().FindClosestCell(p.TopLeftPos())->GetCoord(), (Coordinate{0, 2}));
    posted.clear();
    grid().CheckDropable(p);
    EXPECT_EQ(Target(), (std::vector<Coordinate>{{0, 1}}));
    EXPECT_EQ(grid().closestCell()->GetCoord(), (Coordinate{0, 1}));
    EXPECT_TRUE(Names(posted).empty());
}

TEST_F(DropCheckTest, APieceAwayOverTheSameCellIsOutsideEveryFrameAndGoesBackToTheTray) {
    Levels({{kRow}});
    Open();
    Block& p = piece(3);
    const engine::Vec3 tray = p.cachedStart();
    // Three units below the row, but (0,0) is still the nearest cell.
    HoldAt(p, CellAt(0, 0) + engine::Vec3{-0.3f, -3.0f, 0});
    posted.clear();
    grid().CheckDropable(p);
    // The first frame over a cell is tested: room 3 fits on (0,0).
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"DoorMatchAll"}));
    posted.clear();
    // The nearest cell has not changed since the first check, so both of these frames report the
    // piece as outside and leave no target.
    grid().CheckDropable(p);
    grid().CheckDropable(p);
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"OutsideGrid", "OutsideGrid"}));
    EXPECT_TRUE(Target().empty());
    EXPECT_FALSE(grid().IsSimulable());
    grid().OnTouchUp(&p);
    EXPECT_TRUE(std::abs(p.transform()->position().x - tray.x) < 1e-4f && std::abs(p.transform()->position().y - tray.y) < 1e-4f);
    EXPECT_FALSE(p.IsSimulated());
}

TEST_F(DropCheckTest, ATallPieceHangingBelowTheLastRowIsLiftedByTheSecondChance) {
    Levels({{kColumns}});
    Open();
    Block& p = piece(4);
    // The piece is two rows tall and is held on the last row, so its lower cell would fall on row
    // 2, which does not exist. Moved up by one, it covers rows 0 and 1.
    HoldAt(p, CellAt(1, 0));
    posted.clear();
    grid().CheckDropable(p);
    EXPECT_EQ(Target(), (std::vector<Coordinate>{{0, 0}, {1, 0}}));
    EXPECT_EQ(grid().closestCell()->GetCoord(), (Coordinate{0, 0}));
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"DoorMatchAll"}));
    EXPECT_FALSE(grid().isChecking());
}

TEST_F(DropCheckTest, ReleasePutsTheTopLeftPointOnTheAnchorAndWritesTheRoom) {
    Levels({{StageText({{{1, "R"}, {2, ""}, {3, ""}, {4, ""}}})}});
    Open();
    // Far enough from its own place (0,1) for the snap assist to stay out of it.
    Block& p = piece(2);
    // The small offset leaves (0,3) the nearest cell, and the release has to remove it.
    HoldAt(p, CellAt(0, 3) + engine::Vec3{0.2f, -0.1f, 0});
    grid().CheckDropable(p);
    ASSERT_TRUE(grid().IsSimulable());
    grid().OnTouchUp(&p);
    const engine::Vec3 tl = p.TopLeftPos(), anchor = CellAt(0, 3);
    EXPECT_NEAR(tl.x, anchor.x, 1e-4f);
    EXPECT_NEAR(tl.y, anchor.y, 1e-4f);
    const BlockCellMaster* o = grid().cloneMaster()->CellAt(0, 3);
    EXPECT_EQ(o->Value, 2);
    // The door mark R on room 1 gave room 2 an inside door on its left. The door travels with the
    // piece to its new cell.
    EXPECT_TRUE(o->DoorInsideLeft);
    EXPECT_TRUE(p.IsSimulated());
    // Picking it up again empties those cells at the press.
    Block::Selected().reset();
    engine::InputInjector::pointerDown(0, Screen(p.transform()->position()));
    step();
    EXPECT_EQ(TouchManager::instance()->block(), &p);
    EXPECT_EQ(o->Value, 0);
    EXPECT_FALSE(o->DoorInsideLeft);
    EXPECT_FALSE(p.IsSimulated());
}

TEST_F(DropCheckTest, TheLastDropCompletesTheStageBeforeItsSnap) {
    Levels({{StageText({{{1, ""}}})}});
    Open();
    posted.clear();
    Solve(1);
    // The names in the second list are left out of the comparison. What remains shows that
    // StageComplete is posted before DropOnGrid.
    EXPECT_EQ(Names(posted, {"TouchOnBlock", "TouchUp", "DoorMatchAll", "DoorMatch", "OutsideGrid"}),
              (std::vector<std::string>{"BlockSimulated", "StageComplete", "DropOnGrid"}));
}

}  // namespace
