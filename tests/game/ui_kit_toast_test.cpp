/*
 * Checks the toast raised by the static Push: its text, place among siblings, animation timing,
 * reuse and cleanup. Push hands nothing back here, so the helpers find the toast by searching the
 * scene, hidden ones included. One toast serves repeated pushes, and its life of 1.8 s is probed
 * by stepping time to either side of each phase.
 */
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit_fixture.h"

using Game::UINotificationText;

namespace {

class ToastTest : public ui_kit_test::UiKitTest {
protected:
    // at() throws when no toast exists, so a test that calls this too early fails instead of
    // reading a bad pointer.
    UINotificationText* toast() { return toasts().at(0); }
    float alpha() { return toast()->getComponent<engine::CanvasGroup>()->alpha(); }
    // Alpha belongs to the toast's root, while the rise and scale belong to its first child.
    // Reordering the template's children would break this lookup.
    engine::RectTransform* movingPart() {
        return dynamic_cast<engine::RectTransform*>(toast()->transform()->getChild(0));
    }
};

TEST_F(ToastTest, PushShowsTheMessageOnTopOfThePopupRoot) {
    engine::ui::createUIObject("Other", canvas_);
    UINotificationText::Push("Character saved");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toastText(), "Character saved");
    EXPECT_EQ(toast()->transform()->parent(), canvas_);
    EXPECT_EQ(toast()->transform()->getSiblingIndex(), canvas_->childCount() - 1);
    EXPECT_TRUE(toastShowing());
}

TEST_F(ToastTest, FadesRisesHoldsAndIsGoneAfterOnePointEightSeconds) {
    UINotificationText::Push("Hello");
    // Positions are checked as shares of the toast's height, so the test holds for any size: the
    // part rises from 0.7 to 0.75 of it.
    const float height = dynamic_cast<engine::RectTransform*>(toast()->transform())->rect().height;
    step();
    EXPECT_LT(alpha(), 0.2f);
    EXPECT_NEAR(movingPart()->anchoredPosition().y, height * 0.7f, height * 0.01f);
    seconds(0.45f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(movingPart()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(movingPart()->anchoredPosition().y, height * 0.75f);
    // Elapsed time is now about 0.85 s, within the hold. The next wait reaches 1.35 s, inside the
    // fade-out, and the last reaches 1.85 s, past the end.
    seconds(0.4f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    seconds(0.5f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    EXPECT_TRUE(toastShowing());
    seconds(0.5f);
    EXPECT_FALSE(toastShowing());
}

TEST_F(ToastTest, RunsOnUnscaledTime) {
    engine::Time::setTimeScale(0);
    UINotificationText::Push("Paused");
    // At time scale 0 a scaled animation would stay frozen, and the toast would still be showing.
    seconds(1.9f);
    EXPECT_FALSE(toastShowing());
    // EXPECT does not leave the test on failure, so this static setting is put back even when the
    // check above fails.
    engine::Time::setTimeScale(1);
}

TEST_F(ToastTest, SecondPushRestartsTheOneToastWithTheNewText) {
    UINotificationText::Push("Not enough gem!");
    seconds(0.3f);
    UINotificationText::Push("Character saved");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toastText(), "Character saved");
    step();
    EXPECT_LT(alpha(), 0.2f);
    // Its 1.8 s count from the second push.
    seconds(1.6f);
    // The first push is 1.9 s old by now, so a timer left over from it would have hidden the toast
    // already.
    EXPECT_TRUE(toastShowing());
    seconds(0.3f);
    EXPECT_FALSE(toastShowing());
}

TEST_F(ToastTest, HiddenToastIsReusedAndADestroyedOneIsMadeAgain) {
    UINotificationText::Push("one");
    seconds(2.0f);
    UINotificationText* first = toast();
    UINotificationText::Push("two");
    EXPECT_EQ(toast(), first);
    EXPECT_TRUE(toastShowing());
    // Destroying the canvas takes the toast with it, so the next Push must not rely on a
    // remembered pointer.
    engine::destroy(canvas_->gameObject());
    step();
    EXPECT_TRUE(toasts().empty());
    canvas_ = engine::ui::createCanvas("Canvas 2")->transform();
    // The old root went with the canvas, so the popup manager needs the new one before the next
    // Push.
    Vantel::PopupManager::SetRoot(canvas_);
    UINotificationText::Push("three");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toastText(), "three");
    EXPECT_EQ(toast()->transform()->parent(), canvas_);
}

TEST_F(ToastTest, DestroyedToastKillsItsSequence) {
    UINotificationText::Push("bye");
    step();
    // The count covers all tweens in the engine, so it is compared with its earlier value and not
    // with zero.
    const int before = engine::tweens::activeCount();
    engine::destroy(toast()->gameObject());
    step();
    EXPECT_LT(engine::tweens::activeCount(), before);
}

}  // namespace
