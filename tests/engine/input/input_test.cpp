/*
 * Feeds raw input through InputInjector and reads it back through Input one frame at a time.
 * Injected events wait in a queue until a step, which turns them into the state of that frame:
 * touches with phases, mouse buttons, wheel and keys. Down, up and delta values last for one
 * frame, while held states last until the release. A touch also acts as the left mouse button, and
 * several tests rely on that double view.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class InputTest : public EngineTest {};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOneFrameAtATime) {
    InputInjector::pointerDown(0, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // injected input waits for the next frame
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vec2{100, 200}));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 200, 0}));

    step();
    // A finger that is still down but got no event becomes Stationary; the button-down edge is
    // gone while the held state stays.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));

    InputInjector::pointerMove(0, {110, 190});
    InputInjector::pointerMove(0, {130, 180});
    step();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta runs from the last frame's position: (130, 180) - (100, 200) = (30, -20). The
    // point between is not seen.
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -20}));  // moves of one frame add up

    step();
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{}));

    // The release carries a position of its own, which becomes the touch's last one.
    InputInjector::pointerUp(0, {140, 180});
    step();
    t = Input::getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vec2{140, 180}));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));

    step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{140, 180, 0}));  // stays where the finger left
    // A finger moves the mouse position but does not count as a mouse being there.
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
    // Events are taken in order, and a release may not share a frame with its own press. Frame 1
    // shows the touch beginning; frame 2 its end and Escape going down; frame 3 Escape going up.
    // Without the wait a quick tap would leave no frame in which it is down.
    InputInjector::pointerDown(3, {1, 1});
    InputInjector::pointerUp(3);
    InputInjector::keyDown(KeyCode::Escape);
    InputInjector::keyUp(KeyCode::Escape);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));  // waits behind the touch's release
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndOrder) {
    InputInjector::pointerDown(5, {10, 10});
    step();
    InputInjector::pointerDown(2, {50, 50});
    InputInjector::pointerMove(5, {20, 10});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed in the order they came down, not by id, so finger 5 stays ahead of finger
    // 2.
    EXPECT_EQ(Input::getTouch(0).fingerId, 5);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).fingerId, 2);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::getMouseButtonDown(0));  // the mouse was already down with the first finger
    // The mouse follows the first finger, not the newest one.
    EXPECT_EQ(Input::mousePosition(), (Vec3{20, 10, 0}));

    // A cancelled touch is still listed for one frame, so that readers can see it end. Then it
    // goes and finger 2 moves up to index 0; an index kept across frames may name another finger.
    InputInjector::pointerCancel(5);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);
    // Valid indices run from 0 to touchCount() - 1; others throw rather than give an empty touch.
    EXPECT_THROW(Input::getTouch(1), std::out_of_range);
    EXPECT_THROW(Input::getTouch(-1), std::out_of_range);
}

TEST_F(InputTest, MouseButtonsWheelAndPosition) {
    EXPECT_FALSE(Input::mousePresent());
    InputInjector::mouseMove({300, 400});
    InputInjector::scroll({0, 1});
    InputInjector::scroll({0, 2});
    step();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), (Vec3{300, 400, 0}));
    // Wheel steps of one frame are summed, 1 + 2 = 3, and the next frame starts from zero.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));

    InputInjector::pointerDown(pointer_id::kMouseRight, {310, 410});
    step();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    // A real mouse button makes no touch; the mirroring goes only from touch to mouse.
    EXPECT_EQ(Input::touchCount(), 0);
    InputInjector::pointerUp(pointer_id::kMouseRight);
    step();
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());
    // An unknown button number reads as not pressed, unlike a bad touch index, which throws.
    EXPECT_FALSE(Input::getMouseButton(7));
}

TEST_F(InputTest, LettersAndTheBackKey) {
    InputInjector::keyDown(KeyCode::A);
    // Presses of different keys do not hold each other up, so both arrive in one frame.
    InputInjector::keyDown(KeyCode::Z);
    step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::getKey(KeyCode::Z));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::getKey(KeyCode::A));
    EXPECT_FALSE(Input::anyKeyDown());
    InputInjector::keyDown(KeyCode::A);  // already held: no second press
    step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::getKey(KeyCode::None));
}

TEST_F(InputTest, StateBelongsToTheRun) {
    InputInjector::pointerDown(0, {1, 1});
    // Set away from its default so that the restart has something to put back, along with the held
    // touch.
    InputInjector::setTouchSupported(false);
    step();
    restart();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_TRUE(Input::touchSupported());  // a phone platform by default
}

}  // namespace
