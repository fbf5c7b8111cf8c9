/*
 * Checks the timing of the home panels that animate when their object is activated: a pop-up, a
 * list whose children pop in by turns, a sliding panel, and an image that takes its sprite's size.
 * Each widget is added to an inactive object, so activating it marks time zero and later checks
 * add up the seconds since then. Closing runs on a delay, and the tests cut in during it to show
 * that a panel opened again is not hidden by the earlier close.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "_Scripts/UI/PopUp.h"
#include "_Scripts/UI/RectUp.h"
#include "_Scripts/UI/ResizeImage.h"
#include "_Scripts/UI/SelectPanel.h"
#include "game/home_widgets_fixture.h"

namespace {

using home_widgets_test::HomeWidgetsTest;

// Builds a closed pop-up: a transparent backdrop, then a panel at scale 0 that holds the preview
// image. Only the preview is wired by hand, so the widget has to reach the backdrop and panel
// through the hierarchy built here.
class HomePopUpTest : public HomeWidgetsTest {
protected:
    HomePopUpTest() {
        root_ = inactiveObject("PopUp");
        auto* back = uiObject("Backdrop", root_);
        backdrop_ = back->gameObject()->addComponent<engine::Image>();
        backdrop_->setColor({0, 0, 0, 0});
        panel_ = uiObject("Panel", root_);
        panel_->setLocalScale({0, 0, 0});
        auto* preview = uiObject("Preview", panel_);
        preview_ = preview->gameObject()->addComponent<engine::Image>();
        popUp_ = root_->gameObject()->addComponent<PopUp>();
        popUp_->sprite = preview_;
    }
    bool shown() const { return root_->gameObject()->activeSelf(); }
    float backdropAlpha() const { return backdrop_->color().a; }
    float panelScale() const { return panel_->localScale().x; }

    engine::RectTransform* root_ = nullptr;
    engine::RectTransform* panel_ = nullptr;
    engine::Image* backdrop_ = nullptr;
    engine::Image* preview_ = nullptr;
    PopUp* popUp_ = nullptr;
};

TEST_F(HomePopUpTest, OpensWithTheBackdropFirstThenThePanel) {
    root_->setAnchoredPosition({0, 40});
    root_->gameObject()->setActive(true);
    EXPECT_FLOAT_EQ(popUp_->startPos, 40);
    // Counted from activation: at 0.25 s the backdrop has reached 0.5 and the panel has not begun,
    // at 0.55 s the panel is growing, and at 0.8 s it is at full size.
    seconds(0.25f);
    EXPECT_NEAR(backdropAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(panelScale(), 0, 1e-4f);
    seconds(0.3f);
    EXPECT_GT(panelScale(), 0);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(panelScale(), 1);
}

TEST_F(HomePopUpTest, OpenedClosedAndOpenedAgainFadesTheBackdropFromTransparentEachTime) {
    // The second round matters: the backdrop has to start again from alpha 0 and not from what the
    // first round left behind.
    for (int round = 0; round < 2; ++round) {
        root_->gameObject()->setActive(true);
        EXPECT_NEAR(backdropAlpha(), 0, 1e-4f) << round;
        step();
        EXPECT_GT(backdropAlpha(), 0) << round;
        seconds(0.8f);
        EXPECT_NEAR(backdropAlpha(), 0.5f, 1e-4f) << round;
        popUp_->MoveOut();
        // Closing takes between 0.2 and 0.3 s from the call; the object stays active until then so
        // that the animation can be seen.
        seconds(0.2f);
        EXPECT_TRUE(shown()) << round;
        seconds(0.1f);
        EXPECT_FALSE(shown()) << round;
        EXPECT_NEAR(backdropAlpha(), 0, 1e-4f) << round;
    }
}

TEST_F(HomePopUpTest, MoveOutShrinksThePanelAfterAShortPause) {
    root_->gameObject()->setActive(true);
    seconds(0.8f);
    popUp_->MoveOut();
    seconds(0.1f);
    EXPECT_FLOAT_EQ(panelScale(), 1);
    seconds(0.1f);
    // Asks only for a change, so an easing that first swells the panel above 1 passes as well.
    EXPECT_NE(panelScale(), 1);
}

// A pop-up closed at once while closing and opened again must not be hidden by the old close.
TEST_F(HomePopUpTest, ReopeningAfterDisableIsNotHiddenByAnEarlierMoveOut) {
    root_->gameObject()->setActive(true);
    seconds(0.8f);
    popUp_->MoveOut();
    seconds(0.1f);
    popUp_->Disable();
    EXPECT_FALSE(shown());
    root_->gameObject()->setActive(true);
    // One second outlasts both the earlier close, which would have hidden the object within 0.3 s
    // of MoveOut, and the 0.8 s opening, so the final values are settled.
    seconds(1.0f);
    EXPECT_TRUE(shown());
    EXPECT_NEAR(backdropAlpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(panelScale(), 1);
}

TEST_F(HomePopUpTest, SetPreviewShowsTheSpriteFittedInto250Pixels) {
    // Each row holds the sprite size and the expected size. Larger sprites shrink by 250 over
    // their longer side: 500x250 is halved to 250x125, and 200x1000 is quartered to 50x250.
    // Smaller ones, such as 100x50, are not enlarged.
    const std::tuple<float, float, float, float> cases[] = {
        {100, 50, 100, 50}, {250, 250, 250, 250}, {500, 250, 250, 125}, {200, 1000, 50, 250}, {251, 10, 250, 250.0f * 10 / 251},
    };
    for (auto [w, h, fitW, fitH] : cases) {
        auto sprite = spriteOf(w, h);
        popUp_->SetPreview(sprite);
        EXPECT_EQ(preview_->sprite(), sprite);
        const engine::Vec2 size = preview_->rectTransform()->sizeDelta();
        EXPECT_NEAR(size.x, fitW, 1e-3f) << w << "x" << h;
        EXPECT_NEAR(size.y, fitH, 1e-3f) << w << "x" << h;
    }
}

TEST_F(HomePopUpTest, SetPreviewWithoutAPreviewImageIsANullReference) {
    // This field refers to the Image that shows the preview, not to a sprite asset; clearing it
    // leaves SetPreview nothing to draw on.
    popUp_->sprite = {};
    EXPECT_THROW(popUp_->SetPreview(spriteOf(10, 10)), engine::NullReferenceError);
}

TEST_F(HomePopUpTest, DisableHidesAtOnce) {
    root_->gameObject()->setActive(true);
    step();
    popUp_->Disable();
    EXPECT_FALSE(shown());
}

// Three children start at scale 0 under an inactive root, so a child's x scale shows how far its
// own pop-in has come.
class HomeRectUpTest : public HomeWidgetsTest {
protected:
    HomeRectUpTest() {
        root_ = inactiveObject("RectUp");
        for (int i = 0; i < 3; ++i) {
            children_[i] = uiObject("Item" + std::to_string(i), root_);
            children_[i]->setLocalScale({0, 0, 0});
        }
        rectUp_ = root_->gameObject()->addComponent<RectUp>();
    }
    float scaleOf(int i) const { return children_[i]->localScale().x; }
    bool shown() const { return root_->gameObject()->activeSelf(); }

    engine::RectTransform* root_ = nullptr;
    engine::RectTransform* children_[3] = {};
    RectUp* rectUp_ = nullptr;
};

TEST_F(HomeRectUpTest, ChildrenPopInOneAfterAnother) {
    root_->gameObject()->setActive(true);
    seconds(0.2f);
    EXPECT_GT(scaleOf(0), 0);
    EXPECT_FLOAT_EQ(scaleOf(1), 0);
    // At 0.45 s the second child is growing and the third still waits; at 0.55 s the third has
    // begun, and by 1.05 s all three are at full size.
    seconds(0.25f);
    EXPECT_GT(scaleOf(1), 0);
    EXPECT_FLOAT_EQ(scaleOf(2), 0);  // the third starts 0.5 s after the first
    seconds(0.1f);
    EXPECT_GT(scaleOf(2), 0);
    seconds(0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 1) << i;
}

TEST_F(HomeRectUpTest, MoveOutHidesThePanelHalfASecondAfterTheCall) {
    root_->gameObject()->setActive(true);
    seconds(1.1f);
    rectUp_->MoveOut();
    seconds(0.45f);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(scaleOf(0), 0);
    seconds(0.1f);
    EXPECT_FALSE(shown());
    const float cutShort = scaleOf(2);  // its shrink would end 0.65 s after the call
    EXPECT_NE(cutShort, 0);
    // Runs past the moment the third child's shrink would have ended. The unchanged scale shows
    // that hiding the panel stopped the tween as well.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(scaleOf(2), cutShort);
}

TEST_F(HomeRectUpTest, ReopenedBeforeTheHideStaysShown) {
    root_->gameObject()->setActive(true);
    seconds(1.1f);
    rectUp_->MoveOut();
    seconds(0.2f);
    rectUp_->Disable();
    EXPECT_FALSE(shown());
    root_->gameObject()->setActive(true);
    // Covers the old hide, due 0.5 s after MoveOut, and a whole new opening. The children were
    // caught while closing, yet each must come back to scale 1.
    seconds(1.5f);
    EXPECT_TRUE(shown());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 1) << i;
}

TEST_F(HomeWidgetsTest, SelectPanelSlidesToItsEndValueInHalfASecond) {
    engine::RectTransform* rect = inactiveObject("Select");
    rect->setAnchoredPosition({30, -400});
    // Set before activation, because the slide starts when the object is enabled. Only y is
    // animated: x keeps its 30.
    rect->gameObject()->addComponent<SelectPanel>()->endValue = 120;
    rect->gameObject()->setActive(true);
    seconds(0.25f);
    EXPECT_GT(rect->anchoredPosition().y, -400);
    EXPECT_LT(rect->anchoredPosition().y, 120);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 120);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 30);
}

TEST_F(HomeWidgetsTest, ResizeImageTakesTheSpriteSizeOnlyWithAnImageUnderAParent) {
    struct Case {
        bool withImage;
        bool underParent;
        engine::Vec2 expected;
    };
    // The size changes only if the image field is set and the object has a parent; otherwise it
    // keeps its 100x100. In the last case an Image sits on the same object, but the widget does
    // not look for it.
    for (const Case& c : {Case{true, true, {64, 32}}, Case{true, false, {100, 100}}, Case{false, true, {100, 100}}}) {
        engine::RectTransform* rect = c.underParent ? uiObject("Icon") : engine::ui::createUIObject("Icon");
        auto* image = rect->gameObject()->addComponent<engine::Image>();
        image->setSprite(spriteOf(64, 32));
        auto* resize = rect->gameObject()->addComponent<ResizeImage>();
        if (c.withImage) resize->image = image;
        step();
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, c.expected.x) << c.withImage << c.underParent;
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.expected.y) << c.withImage << c.underParent;
    }
}

}  // namespace
