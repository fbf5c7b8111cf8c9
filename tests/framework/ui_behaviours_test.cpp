/*
 * Drives small UI behaviours frame by frame: fading panels, press scaling, safe-area anchors,
 * delayed destruction, layout and scroll helpers, and click holders. A test typically adds the
 * component to a fresh object in an empty booted scene, calls its handlers directly or raises a
 * click, and checks values shortly before and after the moment something should happen. Setting
 * the time scale to 0 separates behaviours that follow game time from those that run on unscaled
 * time. Some tests use the Korbit variant and some the Vantel one, and one sets their differing
 * treatment of disabled buttons side by side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Korbit/Runtime/Utilities/UI/AutoDestructObject.h"
#include "Korbit/Runtime/Utilities/UI/FpsUnlock.h"
#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "Korbit/Runtime/Utilities/UI/UIGraphicScale.h"
#include "Korbit/Runtime/Utilities/UI/UIGroup.h"
#include "Korbit/Runtime/Utilities/UI/UILayoutOptimize.h"
#include "Korbit/Runtime/Utilities/UI/UISafeArea.h"
#include "Korbit/Runtime/Utilities/UI/UIScrollViewRestore.h"
#include "Korbit/Runtime/Utilities/UI/UITextBase.h"
#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "Vantel/Runtime/Utilities/UI/UIGraphicScale.h"
#include "Vantel/Runtime/Utilities/UI/UISafeArea.h"
#include "Vantel/Runtime/Utilities/UI/UITextBase.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {
// Ten milliseconds a frame, so frame counts read as hundredths of a second: 20 frames are 0.2 s.
constexpr float kDt = 0.01f;

class UiTest : public testing_support::EngineTest {
protected:
    // Booting here gives each test a running scene to create its objects in.
    UiTest() {
        engine().scenes().add("UI", [] {});
        engine().boot(0);
    }
    engine::PointerEventData pointer;
};

// --- UIGroup ---

class UIGroupTest : public UiTest {
protected:
    UIGroupTest() {
        auto* rect = engine::ui::createUIObject("Panel");
        // The panel fades and blocks input through this group, so it is put on the object first.
        group = rect->gameObject()->addComponent<engine::CanvasGroup>();
        panel = rect->gameObject()->addComponent<Korbit::UIGroup>();
        // All six events write to one list, which shows their order relative to each other.
        // Spelling out std::pair in the first element fixes the list's type, so the others can be
        // plain braces.
        for (auto [event, label] : {std::pair{&panel->OnShow, "OnShow"}, {&panel->_eventShow, "_eventShow"},
                                    {&panel->OnShowComplete, "OnShowComplete"}, {&panel->OnHide, "OnHide"},
                                    {&panel->_eventHide, "_eventHide"}, {&panel->OnHideComplete, "OnHideComplete"}})
            event->add([this, l = std::string(label)] { events.push_back(l); });
    }
    engine::CanvasGroup* group;
    Korbit::UIGroup* panel;
    std::vector<std::string> events;
};

TEST_F(UIGroupTest, ShowFadesInFromTheCurrentAlphaInItsShareOfTheTime) {
    group->setAlpha(0.5f);
    panel->Show();
    // Both start events fire inside Show(), before any frame, and input is accepted from the start
    // of the fade, not from its end.
    EXPECT_EQ(events, (std::vector<std::string>{"OnShow", "_eventShow"}));
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    // Only half of the alpha is left to gain, so only half of the time is used: not finished after
    // 14 frames, done by 16. That fits a full fade of about 0.3 s.
    frames(14, kDt);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_EQ(events.size(), 2u);
    frames(2, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(events.back(), "OnShowComplete");
}

TEST_F(UIGroupTest, ShowAtFullAlphaCompletesAtOnceWithEveryEvent) {
    group->setAlpha(1);
    panel->Show();
    // Nothing is left to fade, so a single frame is enough for the completion event.
    step(kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"OnShow", "_eventShow", "OnShowComplete"}));
}

TEST_F(UIGroupTest, HideFadesOutThenDeactivates) {
    panel->Hide(false);
    EXPECT_EQ(events, (std::vector<std::string>{"OnHide", "_eventHide"}));
    // Input is cut off as soon as the hide begins, while the panel is still visible.
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    // The fade out takes about 0.2 s: the object is still active after 19 frames and off by 21.
    frames(19, kDt);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(events.size(), 2u);
    frames(2, kDt);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(events.back(), "OnHideComplete");
}

TEST_F(UIGroupTest, HideImmediatelyEndsAtOnceAndAnInactivePanelRaisesNothing) {
    // With true, all three hide events are raised and the object is switched off before the call
    // returns.
    panel->Hide(true);
    EXPECT_EQ(events, (std::vector<std::string>{"OnHide", "_eventHide", "OnHideComplete"}));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    events.clear();
    // Both forms of hide do nothing on an inactive panel, so listeners do not hear of the same
    // hide twice.
    panel->Hide(false);
    panel->Hide(true);
    EXPECT_TRUE(events.empty());
}

TEST_F(UIGroupTest, ShowDuringAHideStopsTheFadeOut) {
    panel->Hide(false);
    // Ten frames leave the hide about half done. The 40 after Show() would be plenty for it to
    // finish and deactivate the panel if it were still running.
    frames(10, kDt);
    panel->Show();
    frames(40, kDt);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnHideComplete"), 0);
}

TEST_F(UIGroupTest, FadesFollowTheTimeScale) {
    group->setAlpha(0);
    panel->Show();
    engine::Time::setTimeScale(0);
    // Half a second of frames at scale 0 moves nothing; at scale 1 the whole fade from 0 to 1 fits
    // into 32 frames.
    frames(50, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    engine::Time::setTimeScale(1);
    frames(32, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// --- UIGraphicScale ---

template <class S>
struct Pressable {
    engine::Button* button;
    S* scale;
    engine::Transform* target() const { return scale->transform(); }
    // Reads x only, so the size checks say nothing about y and z.
    float size() const { return target()->localScale().x; }
};

// Works for both the Korbit and the Vantel scaler. The button goes on first, since whether it is
// interactable can decide if a press counts.
template <class S>
Pressable<S> makePressable() {
    auto* rect = engine::ui::createUIObject("Press");
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    auto* scale = rect->gameObject()->addComponent<S>();
    return {button, scale};
}

TEST_F(UiTest, PressShrinksSlidingOffGrowsBackAndReturningShrinksAgain) {
    auto p = makePressable<Korbit::UIGraphicScale>();
    p.scale->onPointerDown(pointer);
    EXPECT_TRUE(p.scale->isDown());
    // The shrink from 1 to 0.9 is over within 11 frames, or 0.11 s.
    frames(11, kDt);
    EXPECT_NEAR(p.size(), 0.9f, 1e-4f);
    p.scale->onPointerExit(pointer);
    // Part of the way back the size lies strictly between the two ends, which proves a gradual
    // change and not a jump.
    frames(5, kDt);
    EXPECT_GT(p.size(), 0.91f);
    EXPECT_LT(p.size(), 0.99f);
    frames(6, kDt);
    EXPECT_NEAR(p.size(), 1.0f, 1e-4f);
    // The pointer was never released, so coming back counts as the same press and shrinks the
    // object again.
    p.scale->onPointerEnter(pointer);
    frames(11, kDt);
    EXPECT_NEAR(p.size(), 0.9f, 1e-4f);
    p.scale->onPointerUp(pointer);
    EXPECT_FALSE(p.scale->isDown());
    frames(11, kDt);
    EXPECT_NEAR(p.size(), 1.0f, 1e-4f);
}

TEST_F(UiTest, EnterAndExitWithoutAPressDoNothing) {
    auto p = makePressable<Korbit::UIGraphicScale>();
    p.scale->onPointerEnter(pointer);
    p.scale->onPointerExit(pointer);
    frames(20, kDt);
    EXPECT_FLOAT_EQ(p.size(), 1.0f);
    // Without a press the handlers do not even start a tween; an unchanged size alone would not
    // show that.
    EXPECT_FALSE(p.scale->tween().isActive());
}

TEST_F(UiTest, KorbitIgnoresPressesOnANonInteractableButtonButVantelDoesNot) {
    auto k = makePressable<Korbit::UIGraphicScale>();
    auto v = makePressable<Vantel::UIGraphicScale>();
    k.button->setInteractable(false);
    v.button->setInteractable(false);
    k.scale->onPointerDown(pointer);
    v.scale->onPointerDown(pointer);
    frames(11, kDt);
    EXPECT_FALSE(k.scale->isDown());
    EXPECT_FLOAT_EQ(k.size(), 1.0f);
    EXPECT_NEAR(v.size(), 0.9f, 1e-4f);
    // The release of an ignored press must not start a scale change either.
    k.scale->onPointerUp(pointer);
    frames(11, kDt);
    EXPECT_FLOAT_EQ(k.size(), 1.0f);
}

TEST_F(UiTest, PressScaleRunsOnUnscaledTime) {
    auto p = makePressable<Vantel::UIGraphicScale>();
    engine::Time::setTimeScale(0);
    p.scale->onPointerDown(pointer);
    frames(11, kDt);
    EXPECT_NEAR(p.size(), 0.9f, 1e-4f);
}

TEST_F(UiTest, DisablingResetsTheScaleAndForgetsThePress) {
    auto p = makePressable<Korbit::UIGraphicScale>();
    p.scale->onPointerDown(pointer);
    frames(5, kDt);
    // Five frames in, the size is between its ends. Deactivating has to reset it and stop the
    // tween, or the object would come back partly shrunk.
    p.scale->gameObject()->setActive(false);
    EXPECT_FLOAT_EQ(p.size(), 1.0f);
    EXPECT_FALSE(p.scale->isDown());
    EXPECT_FALSE(p.scale->tween().isActive());
    p.scale->gameObject()->setActive(true);
    // A slide back onto the object is no press of its own.
    p.scale->onPointerEnter(pointer);
    frames(11, kDt);
    EXPECT_FLOAT_EQ(p.size(), 1.0f);
}

TEST_F(UiTest, AZeroScaleSpeedJumpsAtOnce) {
    auto p = makePressable<Korbit::UIGraphicScale>();
    p.scale->_scaleSpeed = 0;
    p.scale->onPointerDown(pointer);
    step(kDt);
    EXPECT_NEAR(p.size(), 0.9f, 1e-5f);
    // Catches a zero duration being divided by, which could put NaN into the transform.
    EXPECT_FALSE(std::isnan(p.size()));
}

TEST_F(UiTest, AnotherTargetIsScaledInsteadOfTheOwnTransform) {
    auto* child = GameObject::create("Art")->transform();
    auto p = makePressable<Vantel::UIGraphicScale>();
    p.scale->_tfTarget = child;
    // The pair holds the start and end of the press: the target jumps to 1.2 inside onPointerDown
    // and then moves to 1.0. A start other than 1 makes that jump visible.
    p.scale->_scaleValue = {1.2f, 1.0f};
    p.scale->onPointerDown(pointer);
    EXPECT_FLOAT_EQ(child->localScale().x, 1.2f);
    frames(25, kDt);
    EXPECT_NEAR(child->localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.size(), 1.0f);
}

// --- UISafeArea ---

struct SafeAreaCase {
    // Becomes the last part of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    bool conformX, conformY;
    // In pixels of the screen given by width and height.
    engine::Rect safe;
    int width, height;
    // Expected anchors as fractions of the screen; not read when applied is false.
    engine::Vec2 min, max;
    // False means the area is rejected and the anchors stay as they were.
    bool applied;
};

class SafeAreaTest : public UiTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, AnchorsFollowTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    engine::Screen::setSize(c.width, c.height);
    engine::Screen::setSafeArea(c.safe);
    auto* rect = engine::ui::createUIObject("Safe");
    // Values that no case expects as a result, so untouched anchors can be told from anchors set
    // to the full 0 to 1.
    rect->setAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    auto* fit = rect->gameObject()->addComponent<Korbit::UISafeArea>();
    fit->_conformX = c.conformX;
    fit->_conformY = c.conformY;
    fit->ApplySafeArea(c.safe);
    // NaN is unequal to itself, so the comparison would fail even for a correctly stored area. The
    // other rejected areas are still remembered as the last one.
    if (!std::isnan(c.safe.x)) {
        EXPECT_EQ(fit->lastSafeArea(), c.safe);
    }
    if (c.applied) {
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5f);
    } else {
        EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0.2f, 0.2f}));
        EXPECT_EQ(rect->anchorMax(), (engine::Vec2{0.8f, 0.8f}));
    }
}

// Anchors are the corners of the safe area divided by the screen size. Notch gives y from 100/2000
// = 0.05 to (100 + 1800)/2000 = 0.95. An axis that does not conform spans 0 to 1 whatever the area
// says, so FullHeight keeps only x, from 40/1000 = 0.04 to 940/1000 = 0.94. The last three cases
// have an empty screen, a negative corner and a NaN, and must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"Notch", true, true, {0, 100, 1000, 1800}, 1000, 2000, {0, 0.05f}, {1, 0.95f}, true},
        SafeAreaCase{"FullWidth", false, true, {40, 100, 900, 1800}, 1000, 2000, {0, 0.05f}, {1, 0.95f}, true},
        SafeAreaCase{"FullHeight", true, false, {40, 100, 900, 1800}, 1000, 2000, {0.04f, 0}, {0.94f, 1}, true},
        SafeAreaCase{"Both", false, false, {40, 100, 900, 1800}, 1000, 2000, {0, 0}, {1, 1}, true},
        SafeAreaCase{"ZeroScreen", true, true, {0, 0, 10, 10}, 0, 0, {}, {}, false},
        SafeAreaCase{"Negative", true, true, {-10, 0, 500, 500}, 1000, 2000, {}, {}, false},
        SafeAreaCase{"NotANumber", true, true, {NAN, 0, 500, 500}, 1000, 2000, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RefreshAppliesOnlyWhenSomethingChanged) {
    engine::Screen::setSize(1000, 2000);
    engine::Screen::setSafeArea({0, 100, 1000, 1800});
    auto* rect = engine::ui::createUIObject("Safe");
    auto* fit = rect->gameObject()->addComponent<Vantel::UISafeArea>();
    // Adding the component already applies the area: 100/2000 = 0.05.
    EXPECT_NEAR(rect->anchorMin().y, 0.05f, 1e-5f);
    // Overwrites the result from outside, so that a needless second apply by Refresh() would show
    // up as 0.05 again.
    rect->setAnchors({0, 0}, {1, 1});
    fit->Refresh();
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    engine::Screen::setSafeArea({0, 200, 1000, 1600});
    // The area has changed, but frames do not look at it while _refreshOnUpdate is off. Once it is
    // on, the next frame gives 200/2000 = 0.1.
    step(kDt);
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    fit->_refreshOnUpdate = true;
    step(kDt);
    EXPECT_NEAR(rect->anchorMin().y, 0.1f, 1e-5f);
}

// --- AutoDestructObject ---

TEST_F(UiTest, AutoDestructDestroysAfterItsUnscaledDelay) {
    auto* go = GameObject::create("Fx");
    auto* destruct = go->addComponent<Korbit::AutoDestructObject>();
    destruct->_delay = 0.5f;
    // The countdown began when the component was added, before _delay was set. Switching it off
    // and on starts it again with the new delay.
    destruct->setEnabled(false);
    destruct->setEnabled(true);
    int raised = 0;
    destruct->eventDestruct.add([&] { ++raised; });
    engine::Handle<GameObject> handle(go);
    engine::Time::setTimeScale(0);
    // At time scale 0 only unscaled time passes: the object is there after 0.49 s and gone by 0.51
    // s.
    frames(49, kDt);
    EXPECT_TRUE(handle);
    frames(2, kDt);
    EXPECT_FALSE(handle);
    EXPECT_EQ(raised, 1);
}

TEST_F(UiTest, AutoDestructDisabledEarlyDoesNothingAndRestartsItsDelay) {
    auto* go = GameObject::create("Fx");
    auto* destruct = go->addComponent<Korbit::AutoDestructObject>();
    destruct->_delay = 0.3f;
    destruct->_deactiveOnly = true;
    destruct->setEnabled(false);
    destruct->setEnabled(true);
    int raised = 0;
    destruct->eventDestruct.add([&] { ++raised; });
    // Uses up 0.2 s of the 0.3 s delay. If that time were kept, the object would go off about 10
    // frames after it is activated again; it stays on for 29, so the delay starts over.
    frames(20, kDt);
    go->setActive(false);
    frames(40, kDt);
    EXPECT_EQ(raised, 0);
    go->setActive(true);
    frames(29, kDt);
    EXPECT_TRUE(go->activeSelf());
    frames(2, kDt);
    EXPECT_FALSE(go->activeSelf());
    // With _deactiveOnly the object is switched off but not destroyed, and the event is still
    // raised once.
    EXPECT_TRUE(go->alive());
    EXPECT_EQ(raised, 1);
}

// --- Layout pass, scroll reset, frame rate ---

TEST_F(UiTest, LayoutOptimizeLaysOutForOneFrameThenSwitchesTheGroupOff) {
    auto* rect = engine::ui::createUIObject("Row");
    auto* group = rect->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    auto* pass = rect->gameObject()->addComponent<Korbit::UILayoutOptimize>();
    EXPECT_TRUE(group->enabled());
    step(kDt);
    EXPECT_FALSE(group->enabled());
    // With no frames to wait, the group is off again by the time the call returns.
    pass->_waitForFrameCount = 0;
    pass->HandleOptimize();
    EXPECT_FALSE(group->enabled());
    pass->_waitForFrameCount = 3;
    pass->HandleOptimize();
    // Two of the three frames have passed, so the group is on and the pass is still running when
    // it is disabled.
    frames(2, kDt);
    EXPECT_TRUE(group->enabled());
    // Disabling in the middle of a pass finishes it by switching the group off, so the group is
    // not left on with nothing to end it.
    pass->setEnabled(false);
    EXPECT_FALSE(group->enabled());
}

TEST_F(UiTest, ScrollRestoreGoesBackToTheTopAndTheLeftEnd) {
    auto* view = engine::ui::createUIObject("View");
    view->setSizeDelta({100, 100});
    auto* content = engine::ui::createUIObject("Content", view);
    // Larger than the view in both directions, so both axes have room to scroll.
    content->setSizeDelta({400, 400});
    auto* scroll = view->gameObject()->addComponent<engine::ScrollRect>();
    scroll->setContent(content);
    scroll->setNormalizedPosition({0.7f, 0.2f});
    // Adding the component resets the position at once. In normalized terms 1 is the top and 0 the
    // left end.
    auto* restore = view->gameObject()->addComponent<Korbit::UIScrollViewRestore>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f);
    // An axis that cannot scroll is left alone: vertical stays at 0.2 while horizontal goes back
    // to 0.
    scroll->setVertical(false);
    scroll->setNormalizedPosition({0.7f, 0.2f});
    restore->Restore();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.2f, 1e-4f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(UiTest, FpsUnlockSetsFrameRateAndVSyncWhenItStarts) {
    auto* fps = GameObject::create("Fps")->addComponent<Korbit::FpsUnlock>();
    // Set after the component was added and still used, because the values are applied in the
    // first frame. VSync is set to 1 so that the 0 below must come from the component.
    fps->TargetFPS = 45;
    engine::Application::setVSyncCount(1);
    step(kDt);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
}

// --- Buttons and text holder ---

class CountingButton : public Vantel::UIButtonBase {
public:
    int clicks = 0;

protected:
    // Reached through the click that the base class binds, so the count shows one call per raise.
    void Button_OnClick() override {
        Vantel::UIButtonBase::Button_OnClick();
        ++clicks;
    }
};

TEST_F(UiTest, ButtonBaseBindsTheClickOfAChildButton) {
    auto* rect = engine::ui::createUIObject("Holder");
    auto* child = engine::ui::createUIObject("Child", rect);
    // Has to exist before the holder is added, which has found its button by the time addComponent
    // returns.
    auto* button = child->gameObject()->addComponent<engine::Button>();
    auto* holder = rect->gameObject()->addComponent<CountingButton>();
    EXPECT_EQ(holder->button(), button);
    button->onClick.raise();
    button->onClick.raise();
    EXPECT_EQ(holder->clicks, 2);
}

TEST_F(UiTest, ButtonBaseWithoutAButtonIsAConfigurationError) {
    // Must be in place before the component is added, since the error is logged during
    // addComponent.
    engine::Log::Capture log;
    GameObject::create("Bare")->addComponent<CountingButton>();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has no button"), 1);
}

TEST_F(UiTest, OpenUrlButtonsAskThePlatform) {
    auto* rect = engine::ui::createUIObject("Link");
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    auto* link = rect->gameObject()->addComponent<Korbit::UIButtonOpenURL>();
    // Set after the component was added, so the address has to be read at the click.
    link->_strURL = "https://example.org/privacy";
    button->onClick.raise();
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0], "https://example.org/privacy");
}

class SpawnRecorder : public Vantel::UIButtonOpenPopup {
public:
    std::vector<std::string> order;

protected:
    // A null popup is logged under another word, so the order check fails if none was made.
    void HandleSpawnPopup(Vantel::Popup* popup) override { order.push_back(popup ? "handle" : "handle-null"); }
};

TEST_F(UiTest, OpenPopupMakesThePopupThenRaisesThenHandles) {
    auto* canvas = engine::ui::createCanvas("Canvas");
    // New popups are placed under this root, so it is set before the click.
    Vantel::PopupManager::SetRoot(canvas->transform());
    // The template builds its object through this function, so the test needs no asset.
    auto prefab = std::make_shared<engine::Template>("Shop", [](GameObject& root) {
        root.addComponent<engine::RectTransform>();
        root.addComponent<engine::CanvasGroup>();
        root.addComponent<Vantel::Popup>();
    });
    auto* rect = engine::ui::createUIObject("Open");
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    auto* opener = rect->gameObject()->addComponent<SpawnRecorder>();
    opener->_popup = prefab;
    opener->eventSpawnPopup.add([&](Vantel::Popup* p) { opener->order.push_back(p ? "event" : "event-null"); });
    button->onClick.raise();
    // Listeners hear of the popup before the subclass hook does, and both receive one that already
    // exists.
    EXPECT_EQ(opener->order, (std::vector<std::string>{"event", "handle"}));
    ASSERT_EQ(canvas->transform()->childCount(), 1);
    EXPECT_EQ(canvas->transform()->getChild(0)->gameObject()->name(), "Shop(Clone)");
}

TEST_F(UiTest, TextBaseHoldsItsOwnLabel) {
    auto* rect = engine::ui::createUIObject("Label");
    auto* label = rect->gameObject()->addComponent<engine::Text>();
    auto* k = rect->gameObject()->addComponent<Korbit::UITextBase>();
    auto* v = rect->gameObject()->addComponent<Vantel::UITextBase>();
    EXPECT_EQ(k->text(), label);
    EXPECT_EQ(v->text(), label);
}

}  // namespace
