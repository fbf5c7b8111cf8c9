/*
 * Exercises the confirm popup, group show and hide animation, grid column fitting, popup and
 * button feedback, and short number texts. The component tests build live objects under the
 * fixture's canvas_, move engine time on with step() or seconds(), and then read state back.
 * Timing checks come in pairs around an expected moment, so changing a duration in a component can
 * fail a test on either side. The two fixture classes add members that their callbacks write to,
 * while the number test runs without an engine.
 */
#include <cmath>
#include <limits>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Factory/FactoryAudio.h"
#include "_GAME/Scripts/Factory/FactoryPrefab.h"
#include "_GAME/Scripts/Logic/Confirm/Confirm.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfx.h"
#include "_GAME/Scripts/Logic/UI/UIGridLayoutFix.h"
#include "_GAME/Scripts/Logic/UI/UIGroup.h"
#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"
#include "_GAME/Scripts/Logic/Utils/UtilsNumber.h"
#include "engine/audio/audio.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "ui_kit_fixture.h"

namespace {

using ui_kit_test::UiKitTest;

// --- Confirm ---------------------------------------------------------------------------------

class ConfirmTest : public UiKitTest {
protected:
    // Creates the popup from the confirm prefab, hands it the message and a callback, then lets
    // half a second pass so that the test acts on an opened popup. The callback captures this, so
    // the popup must not answer after the fixture is gone.
    Game::Confirm* open(const std::string& message) {
        Vantel::Popup* popup = Vantel::PopupManager::Create(*Game::FactoryPrefab::confirmPopup());
        auto* confirm = popup->getComponent<Game::Confirm>();
        confirm->Construct(message, [this](bool yes) { answers_.push_back(yes); });
        seconds(0.5f);
        return confirm;
    }
    // Collects an entry for each answer, in order, across several open() calls in one test. A
    // missing or doubled callback therefore shows up as a wrong length.
    std::vector<bool> answers_;
};

TEST_F(ConfirmTest, YesReportsTrueOnceThePopupHasClosed) {
    Game::Confirm* confirm = open("Leave without saving?");
    EXPECT_EQ(confirm->_txtMessage->text(), "Leave without saving?");
    confirm->_btnYes->onClick.raise();
    // The click only starts the close. The answer must not arrive until the closing animation has
    // run.
    EXPECT_TRUE(answers_.empty());
    seconds(0.5f);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    EXPECT_TRUE(engine::findObjectsOfType<Game::Confirm>().empty());
}

TEST_F(ConfirmTest, NoAndEveryOtherCloseReportFalse) {
    open("No?")->_btnNo->onClick.raise();
    seconds(0.5f);
    open("Back key?");
    // The key is held across one step so that a frame sees it down before it is released.
    engine::InputInjector::keyDown(engine::KeyCode::Escape);
    step();
    engine::InputInjector::keyUp(engine::KeyCode::Escape);
    seconds(0.5f);
    // A forced close skips the buttons but still has to answer, and the answer is false.
    open("Forced?")->getComponent<Vantel::Popup>()->CloseForced();
    seconds(0.5f);
    EXPECT_EQ(answers_, (std::vector<bool>{false, false, false}));
}

// --- UIGroup ---------------------------------------------------------------------------------

class UIGroupTest : public UiKitTest {
protected:
    // Builds a group with one child that carries both item kinds. The child rests at (10, 20) with
    // size (100, 50), and the item values are offsets from that: a shown group starts at y 20 -
    // 200 = -180 and width 100 + 50 = 150, then returns to rest.
    void SetUp() override {
        engine::RectTransform* rect = engine::ui::createUIObject("Group", canvas_);
        group_ = rect->gameObject()->addComponent<engine::CanvasGroup>();
        ui_ = rect->gameObject()->addComponent<Game::UIGroup>();
        engine::RectTransform* child = engine::ui::createUIObject("Item", rect);
        child->setAnchoredPosition({10, 20});
        child->setSizeDelta({100, 50});
        item_ = child->gameObject()->addComponent<Game::UIGroupItemRectTransform>();
        item_->_position = {0, -200, 0};
        item_->_size = {50, 0};
        fade_ = child->gameObject()->addComponent<Game::UIGroupItemCanvasGroup>();
        // This is the child's own CanvasGroup, which carries the fade. The one in group_ sits on
        // the parent and is read for interactable, so the two must not be mixed up.
        fade_->_canvasGroup = child->gameObject()->addComponent<engine::CanvasGroup>();
        // Both values act as shares of the group's show time, not as seconds: the fade covers the
        // second half of a show that is over within 0.35 s.
        fade_->_insertTime = 0.5f;
        fade_->_duration = 0.5f;
        // The child was added after the UIGroup, so the items are collected once both are in
        // place.
        ui_->GetItems();
    }
    engine::RectTransform* itemRect() { return dynamic_cast<engine::RectTransform*>(item_->transform()); }

    engine::CanvasGroup* group_ = nullptr;
    Game::UIGroup* ui_ = nullptr;
    Game::UIGroupItemRectTransform* item_ = nullptr;
    Game::UIGroupItemCanvasGroup* fade_ = nullptr;
    int shown_ = 0, hidden_ = 0;
};

TEST_F(UIGroupTest, GetItemsFindsEveryItemBelow) {
    EXPECT_EQ(ui_->_items.size(), 2u);
}

TEST_F(UIGroupTest, ShowBringsItemsBackToRestThenCallsBack) {
    ui_->Show([this] { ++shown_; });
    // No time has passed yet: Show itself puts the items at their offsets, so no frame can draw
    // them at rest first.
    EXPECT_FLOAT_EQ(itemRect()->anchoredPosition().y, -180.0f);
    EXPECT_FLOAT_EQ(itemRect()->sizeDelta().x, 150.0f);
    EXPECT_FLOAT_EQ(fade_->_canvasGroup->alpha(), 0.0f);
    seconds(0.2f);
    // At 0.2 s the show is still running, but the fade, which begins halfway, has already started.
    EXPECT_EQ(shown_, 0);
    EXPECT_GT(fade_->_canvasGroup->alpha(), 0.0f);
    seconds(0.15f);
    EXPECT_EQ(shown_, 1);
    EXPECT_TRUE(group_->interactable());
    EXPECT_FLOAT_EQ(itemRect()->anchoredPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(itemRect()->sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(fade_->_canvasGroup->alpha(), 1.0f);
}

TEST_F(UIGroupTest, HidePlaysBackwardOverTheHideDurationThenDeactivates) {
    ui_->Show([this] { ++shown_; });
    seconds(0.4f);
    ui_->Hide([this] { ++hidden_; }, false);
    // Input is cut off as soon as the hide begins, not when it ends.
    EXPECT_FALSE(group_->interactable());
    // The animated hide ends between 0.15 s and 0.25 s, and the object stays active until then.
    seconds(0.15f);
    EXPECT_EQ(hidden_, 0);
    EXPECT_TRUE(ui_->gameObject()->activeSelf());
    seconds(0.1f);
    EXPECT_EQ(hidden_, 1);
    EXPECT_FALSE(ui_->gameObject()->activeSelf());
    // Shown again from the start.
    ui_->Show([this] { ++shown_; });
    seconds(0.4f);
    EXPECT_EQ(shown_, 2);
    // Landing on 20 again shows that the offset is taken from the rest position each time and does
    // not add up over repeated shows.
    EXPECT_FLOAT_EQ(itemRect()->anchoredPosition().y, 20.0f);
}

TEST_F(UIGroupTest, HideImmediatelyDeactivatesAndCallsBackAtOnce) {
    ui_->Show(nullptr);
    seconds(0.4f);
    // With true there is no animation, so the checks below follow without any time step.
    ui_->Hide([this] { ++hidden_; }, true);
    EXPECT_EQ(hidden_, 1);
    EXPECT_FALSE(ui_->gameObject()->activeSelf());
}

TEST_F(UIGroupTest, ShowAfterAnImmediateHideCompletesAgain) {
    ui_->Show([this] { ++shown_; });
    seconds(0.4f);
    ui_->Hide(nullptr, true);
    ui_->Show([this] { ++shown_; });
    seconds(0.4f);
    EXPECT_EQ(shown_, 2);
    EXPECT_TRUE(group_->interactable());
}

TEST_F(UIGroupTest, HideOfAnInactiveGroupDoesNotCallBack) {
    ui_->gameObject()->setActive(false);
    // Neither the animated nor the immediate form may report a hide that did not happen.
    ui_->Hide([this] { ++hidden_; }, false);
    ui_->Hide([this] { ++hidden_; }, true);
    seconds(0.5f);
    EXPECT_EQ(hidden_, 0);
}

TEST_F(UIGroupTest, GroupWithoutItemsShowsAfterAShortInterval) {
    ui_->_items.clear();
    ui_->Show([this] { ++shown_; });
    // With no tweens to give it length, the sequence gets a 0.01 s interval, so the callback still
    // comes through normal completion.
    EXPECT_FLOAT_EQ(ui_->sequence().duration(), 0.01f);
    seconds(0.05f);
    EXPECT_EQ(shown_, 1);
}

TEST_F(UIGroupTest, ZeroOffsetsAddNoTween) {
    item_->_position = {0, 0, 0};
    // A size offset of 1e-6 counts as zero, so the comparison has a tolerance.
    item_->_size = {0, 1e-6f};
    engine::Tween t = item_->GetTween(*ui_, 0.3f);
    EXPECT_FLOAT_EQ(t.duration(), 0.0f);
    EXPECT_FLOAT_EQ(itemRect()->anchoredPosition().y, 20.0f);
}

TEST_F(UIGroupTest, DestroyedGroupKillsItsSequence) {
    // The handle is taken before the destroy, because ui_ must not be used afterwards.
    engine::Sequence s = ui_->sequence();
    engine::destroy(ui_->gameObject());
    step();
    EXPECT_FALSE(s.isActive());
}

// --- UIGridLayoutFix -------------------------------------------------------------------------

TEST_F(UiKitTest, GridFixFitsColumnsAndCentresThem) {
    struct Case {
        float width, cell, spacing;
        int columns, padding;
    };
    // Padding is half the width left over: at 1092, five columns take 5 * 200 + 4 * 20 = 1080,
    // leaving 12, or 6 a side. In the rows with spacing 20 the fit check asks for 10 more than the
    // columns occupy, and the width must exceed that sum. At least one column is kept, even if
    // padding turns negative.
    const Case cases[] = {
        {1000, 200, 20, 4, 70},  // 870 < 1000; five would need 1090
        {1090, 200, 20, 4, 115}, // exactly 1090 is not below it
        {1092, 200, 20, 5, 6},
        {150, 200, 20, 1, -25},  // not even one fits
        {500, 0, 0, 1, 250},     // cells that take no room
        {93, 40, 0, 2, 6},       // 6.5 rounds half to even
    };
    for (const Case& c : cases) {
        engine::RectTransform* rect = engine::ui::createUIObject("Grid", canvas_);
        rect->setSizeDelta({c.width, 300});
        auto* grid = rect->gameObject()->addComponent<engine::GridLayoutGroup>();
        grid->setCellSize({c.cell, 100});
        grid->setSpacing({c.spacing, 7});
        // Top and bottom padding are set to 3 and 4 to prove that the fix replaces only left and
        // right.
        grid->setPadding({0, 0, 3, 4});
        rect->gameObject()->addComponent<Game::UIGridLayoutFix>();
        step();
        EXPECT_EQ(grid->constraint(), engine::GridLayoutGroup::Constraint::FixedColumnCount) << c.width;
        EXPECT_EQ(grid->constraintCount(), c.columns) << c.width;
        EXPECT_EQ(grid->padding(), (engine::RectOffset{c.padding, c.padding, 3, 4})) << c.width;
    }
}

// --- UIPopupFx and UIButtonSfx ---------------------------------------------------------------

TEST_F(UiKitTest, PopupFxSoundsAndFeelsTheOpeningAndTheClose) {
    engine::Haptics::clearPlayed();
    engine::Audio::clearPlayed();
    Vantel::Popup* popup = Vantel::PopupManager::Create(*Game::FactoryPrefab::confirmPopup());
    step();
    // ASSERT stops the test here if nothing was played, since the next line indexes the first
    // entry.
    ASSERT_EQ(engine::Audio::played().size(), 1u);
    EXPECT_EQ(engine::Audio::played()[0].clip, "ui_popup_appear");
    ASSERT_EQ(engine::Haptics::played().size(), 1u);
    EXPECT_EQ(engine::Haptics::played()[0].requested, engine::HapticPreset::MediumImpact);
    seconds(0.5f);
    popup->Close();
    // The closing haptic is delayed: it is absent 0.1 s after Close and present by 0.4 s.
    seconds(0.1f);
    EXPECT_EQ(engine::Haptics::played().size(), 1u);
    seconds(0.3f);
    EXPECT_EQ(engine::Haptics::played().size(), 2u);
}

TEST_F(UiKitTest, ButtonSfxPlaysTheClickOrItsOwnSound) {
    engine::RectTransform* rect = engine::ui::createUIObject("Button", canvas_);
    rect->setSizeDelta({200, 200});
    rect->gameObject()->addComponent<engine::Image>();
    auto* sfx = rect->gameObject()->addComponent<Game::UIButtonSfx>();
    engine::Audio::clearPlayed();
    // Presses at the screen centre, where the button lies. Down and up get a step each so that
    // they arrive in separate frames.
    auto press = [this] {
        const engine::Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
        engine::InputInjector::pointerDown(0, centre);
        step();
        engine::InputInjector::pointerUp(0, centre);
        step();
    };
    press();
    ASSERT_EQ(engine::Audio::played().size(), 1u);
    EXPECT_EQ(engine::Audio::played()[0].clip, "ui_button_click");
    // The override is set on the live component, so it must be looked up at each press rather than
    // stored at creation.
    sfx->_sfxOverride = Game::FactoryAudio::uiPopupAppear();
    press();
    ASSERT_EQ(engine::Audio::played().size(), 2u);
    EXPECT_EQ(engine::Audio::played()[1].clip, "ui_popup_appear");
}

// --- UtilsNumber -----------------------------------------------------------------------------

TEST(UtilsNumberTest, FormatsShortCounterTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // The suffix is chosen before rounding: 9999.5 is below 10000, so it prints as 10000 and not
    // 10K. Scaled values are cut to two decimals, not rounded: 2^40 is about 1.0995 trillion and
    // gives 1.09T. Trailing zeros are dropped, as in 2.5M.
    const Case cases[] = {
        {0, "0"},          {9999.4f, "9999"},    {9999.5f, "10000"},     {10000, "10K"},
        {12345, "12.34K"}, {2'500'000, "2.5M"},  {5e9f, "5B"},           {std::pow(2.0f, 40.0f), "1.09T"},
        {std::pow(2.0f, 50.0f), "1.12aa"},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::UtilsNumber::Format(c.value), c.text) << c.value;
    // The index is the power of a thousand, so 3 stands for 10^9.
    EXPECT_EQ(Game::UtilsNumber::units().at(3), "B");
    EXPECT_THROW(Game::UtilsNumber::Format(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
