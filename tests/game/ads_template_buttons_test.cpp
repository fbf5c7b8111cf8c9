/*
 * Checks the template's ad buttons and its no-thanks button, which have placement enums and click
 * events of their own. The ad buttons are clicked on a bare canvas, with lists recording the order
 * in which events and rewards arrive. NoThankTest puts its button inside a popup, because that
 * button waits for the popup's opening before it grows and closes the popup when clicked. Its
 * tests depend on timing: they step the clock to just before and just after each expected change.
 */
#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Korbit/VeltoSdk/UI/Button/UIButtonAdsInterstitial.h"
#include "Korbit/VeltoSdk/UI/Button/UIButtonAdsReward.h"
#include "Korbit/VeltoSdk/UI/Button/UIButtonNoThank.h"
#include "ads_fixture.h"
#include "engine/ui/button.h"

using ads_test::AdFormat;
using Game::AdsInterPlacement;
using Game::AdsRewardPlacement;

namespace {

// A template reward button whose reward needs no ad.
class SkippingRewardButton : public Game::UIButtonAdsReward {
protected:
    // With this answer a click goes straight to the reward, without asking for an ad.
    bool _isSkip() const override { return true; }
};

class TemplateButtonsTest : public game_ads_test::GameAdsTest {
protected:
    // The parent is a parameter so that a button can sit inside a popup. The placement keeps its
    // default unless the test sets it.
    template <class T>
    T* makeButton(engine::Transform* parent) {
        engine::RectTransform* rect = engine::ui::createUIObject("Button", parent);
        rect->gameObject()->addComponent<engine::Button>();
        return rect->gameObject()->addComponent<T>();
    }
    static void click(engine::Component* c) { c->getComponent<engine::Button>()->onClick.raise(); }
};

TEST_F(TemplateButtonsTest, PlacementNamesAreTheMemberNames) {
    EXPECT_EQ(Game::ToString(AdsInterPlacement::Minigame_Trellin_End_Game_No_Thanks_Button),
              "Minigame_Trellin_End_Game_No_Thanks_Button");
    EXPECT_EQ(Game::ToString(AdsInterPlacement::Setting_Close_Button), "Setting_Close_Button");
    EXPECT_EQ(Game::ToString(AdsRewardPlacement::Minigame_Nimbrel_Gameplay_ButtonRewardVaccum),
              "Minigame_Nimbrel_Gameplay_ButtonRewardVaccum");
    EXPECT_EQ(static_cast<int>(AdsRewardPlacement::Minigame_Trellin_Game_Continue_Reward_Button), 304);
    // 7 is no member of the enum, so the number itself is the text.
    EXPECT_EQ(Game::ToString(static_cast<AdsRewardPlacement>(7)), "7");
}

TEST_F(TemplateButtonsTest, InterstitialButtonAsksAtItsLowerCasedPlacement) {
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsInterstitial>(canvas_);
    button->_placement = AdsInterPlacement::Minigame_Oskava_ButtonNextLevel;
    click(button);
    runFor(1.0f);
    ASSERT_FALSE(adLogs().empty());
    EXPECT_EQ(adLogs()[0], "INTERSTITIAL/SHOW/minigame_oskava_buttonnextlevel");
}

TEST_F(TemplateButtonsTest, RewardButtonRaisesOnClickThenTheOutcome) {
    script(AdFormat::Rewarded).shows.push_back(closesAfter(0.5f));
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsReward>(canvas_);
    button->_placement = AdsRewardPlacement::Minigame_Trellin_Booster_Button;
    std::vector<std::string> order;
    button->OnClick.add([&order] { order.push_back("click"); });
    button->eventReward.add([&order](bool r) { order.push_back(r ? "reward" : "none"); });
    click(button);
    // OnClick is raised inside the click, while the outcome waits for the ad to close half a
    // second later.
    EXPECT_EQ(order, std::vector<std::string>{"click"});
    runFor(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"click", "reward"}));
    EXPECT_EQ(adLogs()[0], "REWARDED/SHOW/minigame_trellin_booster_button");
}

TEST_F(TemplateButtonsTest, SkippingRewardButtonRewardsWithoutAnyAd) {
    startWithFreeTimings();
    auto* button = makeButton<SkippingRewardButton>(canvas_);
    std::vector<bool> rewards;
    int clicks = 0;
    button->OnClick.add([&clicks] { ++clicks; });
    button->eventReward.add([&rewards](bool r) { rewards.push_back(r); });
    click(button);
    EXPECT_EQ(clicks, 1);
    // The reward arrives inside the click. The second that follows would bring out an ad asked for
    // late.
    EXPECT_EQ(rewards, std::vector<bool>{true});
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
    EXPECT_TRUE(toasts().empty());
}

class NoThankTest : public TemplateButtonsTest {
protected:
    // The popup comes first and the button is made under it, since a no-thanks button without a
    // popup above it only logs an error. The opening time is fixed here because the timings in the
    // tests are counted from it.
    void SetUp() override {
        engine::RectTransform* rect = engine::ui::createUIObject("Popup", canvas_);
        popup_ = rect->gameObject()->addComponent<Korbit::Popup>();
        popup_->setOpenDuration(0.4f);
        button_ = makeButton<Game::UIButtonNoThank>(rect);
    }
    float scale() const { return button_->transform()->localScale().x; }

    Korbit::Popup* popup_ = nullptr;
    Game::UIButtonNoThank* button_ = nullptr;
};

// The popup opens for 0.4 seconds and then a delay runs. The button is still at zero at 0.85,
// partly grown at 0.95 and full size by 1.2.
TEST_F(NoThankTest, GrowsInOnlyAfterTheOpeningAndTheDelay) {
    EXPECT_EQ(scale(), 0.0f);
    seconds(0.85f);
    EXPECT_EQ(scale(), 0.0f);
    seconds(0.1f);
    EXPECT_GT(scale(), 0.0f);
    EXPECT_LT(scale(), 1.0f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(NoThankTest, FollowsScaledTime) {
    engine::Time::setTimeScale(0.5f);
    // At half speed 1.7 seconds count as 0.85 and the next 0.2 bring it to 0.95, the same two
    // points as in the test above.
    seconds(1.7f);
    EXPECT_EQ(scale(), 0.0f);
    seconds(0.2f);
    EXPECT_GT(scale(), 0.0f);
    // The scale is a static setting, so it is put back to normal speed.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(NoThankTest, ClickLocksTheButtonRaisesBothEventsAndClosesThePopup) {
    // Long enough for the button to have grown in fully, which takes 1.2 seconds at most.
    seconds(1.5f);
    std::vector<std::string> order;
    button_->OnClick.add([&order] { order.push_back("OnClick"); });
    button_->ActionOnClick.add([&order] { order.push_back("ActionOnClick"); });
    click(button_);
    EXPECT_EQ(order, (std::vector<std::string>{"OnClick", "ActionOnClick"}));
    // The lock and the start of the closing take effect within the click, so a second click finds
    // the button disabled. The popup object itself goes only once its closing has run.
    EXPECT_FALSE(button_->getComponent<engine::Button>()->interactable());
    EXPECT_FALSE(popup_->isOpening());
    seconds(0.6f);
    EXPECT_TRUE(engine::findObjectsOfType<Korbit::Popup>().empty());
}

TEST_F(NoThankTest, DestroyedBeforeItGrowsLeavesNoTweenBehind) {
    // Counted while the button's own tween is waiting, so the number must drop once the button is
    // destroyed.
    const int before = engine::tweens::activeCount();
    engine::destroy(button_->gameObject());
    tick();
    EXPECT_LT(engine::tweens::activeCount(), before);
    // Runs past the moment the button would have grown; a tween left behind would then act on a
    // destroyed object.
    seconds(1.5f);
}

TEST_F(TemplateButtonsTest, NoThankWithoutAPopupIsADesignerError) {
    // The capture has to exist before the button is made, because the error is logged without any
    // click.
    engine::Log::Capture log;
    makeButton<Game::UIButtonNoThank>(canvas_);
    EXPECT_TRUE(log.contains("has no popup"));
}

}  // namespace
