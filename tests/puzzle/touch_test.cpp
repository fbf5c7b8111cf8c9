/*
 * Presses, drags and releases pieces through injected pointer input and checks who holds a piece,
 * as told by the touch manager's block and by Block::Selected. Each injected press or release is
 * followed by a step before the state is read, so that the game has a frame to handle it. The
 * later cases check that a hold does not survive a reload and that input stays off while one stage
 * gives way to the next.
 */
#include <gtest/gtest.h>

#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

class TouchTest : public RoomSortTest {};

// One row of three cells with the values 1, 2 and 3 gives three pieces of one cell each.
const std::string kThree = StageText({{{1, "R"}, {2, ""}, {3, ""}}});

TEST_F(TouchTest, ThePieceKeepsTheOffsetAtWhichItWasGrabbed) {
    Levels({{kThree}});
    Open();
    Block& p = piece(1);
    // The grab is 0.5 to the right of the piece's position, so after the drag the piece must sit
    // at to.x - 0.5. A piece that jumped to the finger would be at to.x.
    const engine::Vec3 grab = p.transform()->position() + engine::Vec3{0.5f, 0, 0};
    const engine::Vec3 to = grab + engine::Vec3{0, 3, 0};
    Drag(grab, to, false);
    EXPECT_EQ(TouchManager::instance()->block(), &p);
    EXPECT_EQ(Block::Selected().get(), &p);
    EXPECT_NEAR(p.transform()->position().x, to.x - 0.5f, 0.02f);
    EXPECT_NEAR(p.transform()->position().y, to.y, 0.02f);
    engine::InputInjector::pointerUp(0, Screen(to));
    step();
    EXPECT_EQ(Block::Selected().get(), nullptr);
}

TEST_F(TouchTest, ADragFromEmptySpaceOverAPieceMovesNothing) {
    Levels({{kThree}});
    Open();
    Block& p = piece(2);
    const engine::Vec3 at = p.transform()->position();
    // Clearing the list leaves just the events of this drag. The release is still announced as
    // TouchUp although no piece was held.
    posted.clear();
    Drag(at + engine::Vec3{0, 6, 0}, at);
    EXPECT_EQ(p.transform()->position(), at);
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"TouchUp"}));
}

TEST_F(TouchTest, APressWhileHoldingTakesOverWithTheOtherPiece) {
    Levels({{kThree}});
    Open();
    engine::InputInjector::pointerDown(0, Screen(piece(1).transform()->position()));
    step();
    // Pointer 0 is still down here; the second press comes from another pointer.
    engine::InputInjector::pointerDown(1, Screen(piece(3).transform()->position()));
    step();
    EXPECT_EQ(TouchManager::instance()->block(), &piece(3));
}

TEST_F(TouchTest, AReloadUnderTheFingerDropsTheHold) {
    Levels({{kThree}});
    Open();
    engine::InputInjector::pointerDown(0, Screen(piece(1).transform()->position()));
    step();
    // The replay is posted with the pointer still down, so the hold has to end without a release.
    // The late release afterwards must not set a piece of the new tray simulating.
    Korbit::StaticBus<Game::EventLevelReplay>::Post();
    step();
    EXPECT_EQ(TouchManager::instance()->block(), nullptr);
    EXPECT_EQ(Block::Selected().get(), nullptr);
    engine::InputInjector::pointerUp(0);
    step();
    for (Block* b : tray().blocks()) EXPECT_FALSE(b->IsSimulated());
}

TEST_F(TouchTest, InputIsOffFromTheStageCompleteUntilTheNextStage) {
    Levels({{StageText({{{1, ""}}}), kThree}});
    Open();
    // The stage has a single room, so placing piece 1 completes it. The detector must be off at
    // once, with no further step.
    Solve(1);
    EXPECT_FALSE(TouchManager::instance()->touchDetectorObject()->activeSelf());
    seconds(1.8f);
    EXPECT_TRUE(TouchManager::instance()->touchDetectorObject()->activeSelf());
}

TEST_F(TouchTest, PiecesOfTheOutgoingStageIgnorePressesDuringTheSlide) {
    Levels({{StageText({{{1, ""}, {2, ""}}}), kThree}});
    Open();
    SolveStage();
    seconds(1.8f);
    ASSERT_TRUE(manager().sliding());
    ASSERT_TRUE(manager().goPrevStage());
    // An old piece, wherever it has slid to by now.
    Block* old = manager().goPrevStage()->transform()->find("Block-1")->gameObject()->getComponent<Block>();
    posted.clear();
    engine::InputInjector::pointerDown(0, Screen(old->transform()->position()));
    step();
    EXPECT_EQ(TouchManager::instance()->block(), nullptr);
    // The test for an empty list comes first because it guards the index: element 0 is read only
    // if names are left.
    EXPECT_TRUE(Names(posted, {"DoorMatch"}).empty() || Names(posted)[0] != "TouchOnBlock");
    engine::InputInjector::pointerUp(0);
    step();
    EXPECT_TRUE(old->IsSimulated());
    // The new stage's pieces must stay still too, so the press did not pass through to the tray
    // that is sliding in.
    for (Block* b : tray().blocks()) EXPECT_FALSE(b->IsSimulated());
}

}  // namespace
