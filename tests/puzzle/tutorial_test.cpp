/*
 * Checks the two hints of the first level: a hand that keeps swiping from the tray piece of room 2
 * to its place, and a text that pops up and leaves at the first touch. The hand is compared in
 * screen coordinates with the piece and its target at chosen moments of the 1.25 s swipe. The
 * swipe ends with the first placement, and that is saved, so it must not return after a restart.
 */
#include <gtest/gtest.h>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Tutorial/TutorialSwipe.h"
#include "_Scripts/UI/TutTextPopUp.h"
#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

// The swipe needs a room 2: this stage has one, the next does not.
const std::string kPair = StageText({{{1, "R"}, {2, ""}}});
const std::string kOne = StageText({{{1, ""}}});

class TutorialTest : public RoomSortTest {
protected:
    // Passing true includes inactive objects in the search, so the hand can still be asked about
    // once it is hidden.
    engine::Transform& hand() { return *engine::findObjectsOfType<Game::TutorialSwipe>(true).at(0)->_transformHand; }
    bool swiping() { return hand().gameObject()->activeSelf(); }
    engine::Vec2 handAt() { return {hand().position().x, hand().position().y}; }
    TutTextPopUp& text() { return *engine::findObjectsOfType<TutTextPopUp>(true).at(0); }
};

void ExpectNear(engine::Vec2 a, engine::Vec2 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(TutorialTest, TheFirstLevelSwipesRoomTwoToItsPlaceUntilAPieceIsPlaced) {
    Levels({{kPair}});
    Open(0);
    ASSERT_TRUE(swiping());
    const engine::Vec2 from = Screen(piece(2).transform()->position());
    const engine::Vec2 to = Screen(wrapper(2).transform()->position());
    // The swipe began at the load, under the curtain: wait for the frame it starts over.
    const float perFrame = (to - from).length() / (1.25f * 60);
    // The limit of 90 frames is longer than the 75 of one swipe, so the hand is bound to pass its
    // starting point in time.
    for (int frame = 0; frame < 90 && (handAt() - from).length() > perFrame * 1.01f; ++frame) step();
    ExpectNear(handAt(), from, perFrame * 1.01f);
    seconds(1.25f / 2);
    // Within a few frames' travel: the restart is only known to the frame.
    const float slack = perFrame * 2.5f;
    ExpectNear(handAt(), (from + to) * 0.5f, slack);
    // It starts over from the tray piece.
    seconds(1.25f / 2 + 0.05f);
    // Since the start was found, 0.625 + 0.675 = 1.3 s have gone by, which is 0.05 s into the next
    // swipe, or 4 % of the way.
    ExpectNear(handAt(), from + (to - from) * (0.05f / 1.25f), slack);
    // The first placement anywhere ends it, for good.
    Solve(1);
    EXPECT_FALSE(swiping());
    EXPECT_FALSE(engine::findObjectsOfType<Game::TutorialSwipe>(true).at(0)->tween().isActive());
    restart();
    EXPECT_TRUE(Game::DataRoomSort::tutorial().value());
    Open(0);
    EXPECT_FALSE(swiping());
}

TEST_F(TutorialTest, NoSwipeWithoutRoomTwoOrAfterTheFirstLevel) {
    Levels({{kOne}, {kPair}});
    Open(0);
    EXPECT_FALSE(swiping());
    Open(1);
    EXPECT_FALSE(swiping());
    // Nothing was placed in either level, so the saved flag must still be unset.
    EXPECT_FALSE(Game::DataRoomSort::tutorial().value());
}

TEST_F(TutorialTest, TheTextHintPopsUpOnTheFirstLevelAndGoesAtTheFirstTouch) {
    Levels({{kPair}});
    engine::Log::Capture log;
    Open(0);
    EXPECT_TRUE(log.contains("TutTextPopUp index 0"));
    engine::Transform& panel = *text().hintTextPopUp;
    EXPECT_TRUE(panel.gameObject()->activeSelf());
    // The panel is active from the start but scaled to 0, so being active does not yet mean it can
    // be seen.
    EXPECT_FLOAT_EQ(panel.localScale().x, 0);
    seconds(1.25f + 0.8f);
    EXPECT_NEAR(panel.localScale().x, 1, 1e-3f);
    Drag(piece(1).transform()->position(), piece(1).transform()->position() + engine::Vec3{0.2f, 0, 0});
    seconds(0.6f);
    EXPECT_FALSE(panel.gameObject()->activeSelf());
    // Later levels hide it at once.
    Open(3);
    EXPECT_FALSE(text().gameObject()->activeSelf());
}

}  // namespace
