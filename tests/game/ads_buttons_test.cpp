/*
 * Clicks ad buttons and opens and closes popups on a canvas, then checks what the scripted ad
 * network showed, what was logged and what the game was told. A test first scripts any unusual
 * load or show, then starts the SDK with free timings, builds its object and acts on it. Ads take
 * simulated time, so runFor() has to pass before shows() and adLogs() are read, except where the
 * answer must come at once. PopupAdsTest builds on the button fixture and reads the same log for
 * interstitials asked for by popups.
 */
#include "_GAME/Scripts/Data/DataAds.h"
#include "_GAME/Scripts/Logic/Ads/UIButtonAdsInterstitial.h"
#include "_GAME/Scripts/Logic/Ads/UIButtonAdsReward.h"
#include "_GAME/Scripts/Logic/Ads/UIPopupAds.h"
#include "ads_fixture.h"
#include "engine/ui/button.h"

using ads_test::AdFormat;
using Game::AdsPlacement;

namespace {

class AdsButtonsTest : public game_ads_test::GameAdsTest {
protected:
    // A button object under the canvas with the ad button on it.
    template <class T>
    T* makeButton(AdsPlacement placement) {
        // The engine button and the ad button share one object, which is how click() finds the one
        // from the other. The placement is set after the ad button is added, so it has to be read
        // at the click.
        engine::RectTransform* rect = engine::ui::createUIObject("Button", canvas_);
        rect->gameObject()->addComponent<engine::Button>();
        T* b = rect->gameObject()->addComponent<T>();
        b->_placement = placement;
        return b;
    }
    // Takes any component on the button's object and raises the event directly, with no pointer
    // input. The object must carry an engine::Button.
    static void click(engine::Component* c) { c->getComponent<engine::Button>()->onClick.raise(); }
};

TEST_F(AdsButtonsTest, PlacementNamesAreTheMemberNames) {
    struct Case {
        AdsPlacement placement;
        const char* name;
    };
    for (Case c : {Case{AdsPlacement::Unset, "Unset"}, Case{AdsPlacement::DressUp_Costume_Unlock, "DressUp_Costume_Unlock"},
                   Case{AdsPlacement::PK_Result_No_Thanks_Button, "PK_Result_No_Thanks_Button"},
                   Case{AdsPlacement::UnLockRoom, "UnLockRoom"}, Case{AdsPlacement::Hint_Reward, "Hint_Reward"}})
        EXPECT_EQ(Game::ToString(c.placement), c.name);
    // Pins the number as well as the name: a member inserted earlier in the enum could shift it
    // unnoticed.
    EXPECT_EQ(static_cast<int>(AdsPlacement::Cleaner_Reward_Lootbox), 509);
    // 405 belongs to no member, so the text falls back to the number.
    EXPECT_EQ(Game::ToString(static_cast<AdsPlacement>(405)), "405");
}

TEST_F(AdsButtonsTest, InterstitialButtonAsksAtItsLowerCasedPlacement) {
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsInterstitial>(AdsPlacement::Decor_Done_Button);
    click(button);
    runFor(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    ASSERT_FALSE(adLogs().empty());
    EXPECT_EQ(adLogs()[0], "INTERSTITIAL/SHOW/decor_done_button");
}

TEST_F(AdsButtonsTest, RewardButtonRaisesTheOutcome) {
    // Only the first show is scripted to give no reward. The second click gets the default show,
    // which rewards, hence false and then true.
    script(AdFormat::Rewarded).shows.push_back(withoutReward(true, 0.5f));
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsReward>(AdsPlacement::AddGem_Button);
    std::vector<bool> rewards;
    button->eventReward.add([&rewards](bool r) { rewards.push_back(r); });
    click(button);
    runFor(1.0f);
    click(button);
    runFor(1.0f);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
    EXPECT_EQ(shows(AdFormat::Rewarded), 2);
}

TEST_F(AdsButtonsTest, RewardButtonWithoutAnAdFailsWithTheToast) {
    // No rewarded ad ever loads, so the click itself has to deliver false and the toast; no time
    // is run before the checks.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsReward>(AdsPlacement::BuyItem_Button);
    std::vector<bool> rewards;
    button->eventReward.add([&rewards](bool r) { rewards.push_back(r); });
    click(button);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(toastText(), "No ads available at the moment, try again later!");
}

TEST_F(AdsButtonsTest, RewardArrivingAfterTheButtonIsGoneIsDropped) {
    script(AdFormat::Rewarded).shows.push_back(closesAfter(1.0f));
    startWithFreeTimings();
    auto* button = makeButton<Game::UIButtonAdsReward>(AdsPlacement::Hint_Reward);
    int raised = 0;
    button->eventReward.add([&raised](bool) { ++raised; });
    click(button);
    // The ad is still up, as it closes after one second. Running two seconds takes it past its
    // close, when the outcome must find no button to raise on; the show itself still counts.
    engine::destroy(button->gameObject());
    runFor(2.0f);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1);
}

class PopupAdsTest : public AdsButtonsTest {
protected:
    // The flags and placements are set after the component is added, so the popup must not have
    // acted on them before this returns.
    Game::UIPopupAds* makePopup(bool dontOpen, bool dontClose) {
        engine::RectTransform* rect = engine::ui::createUIObject("Popup", canvas_);
        rect->gameObject()->addComponent<Vantel::Popup>();
        auto* ads = rect->gameObject()->addComponent<Game::UIPopupAds>();
        ads->_dontShowOnOpen = dontOpen;
        ads->_dontShowOnClose = dontClose;
        ads->_placementOpen = AdsPlacement::Profile_Popup_Open;
        ads->_placementClose = AdsPlacement::Profile_Popup_Close;
        return ads;
    }
    std::vector<std::string> interstitialShows() {
        std::vector<std::string> out;
        // The prefix is 18 characters long, so "INTERSTITIAL/SHOW/profile_popup_open" leaves
        // "profile_popup_open". Finding it at position 0 makes this a starts-with test, which
        // leaves out other formats and events.
        for (const auto& l : adLogs())
            if (l.rfind("INTERSTITIAL/SHOW/", 0) == 0) out.push_back(l.substr(18));
        return out;
    }
};

TEST_F(PopupAdsTest, InterstitialsOnOpenAndOnCloseStart) {
    struct Case {
        bool dontOpen, dontClose;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, false, {"profile_popup_open", "profile_popup_close"}},
        {true, false, {"profile_popup_close"}},
        {false, true, {"profile_popup_open"}},
        {true, true, {}},
    };
    startWithFreeTimings();
    // The log keeps growing across the cases, so each one compares only the entries past this
    // index. It goes 0, 2, 3, 4 as the cases add two, one, one and no shows.
    std::size_t before = 0;
    for (const Case& c : cases) {
        auto* ads = makePopup(c.dontOpen, c.dontClose);
        // Leaves time for the opening interstitial to finish before the close asks for another.
        runFor(1.5f);
        ads->getComponent<Vantel::Popup>()->Close();
        runFor(1.5f);
        auto all = interstitialShows();
        std::vector<std::string> added(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(added, c.expected) << c.dontOpen << c.dontClose;
        before = all.size();
    }
}

TEST_F(AdsButtonsTest, DataAdsSwitchesStartFalseAndAreSavedInTheVantelFolder) {
    EXPECT_FALSE(Game::DataAds::rewardSkip().value());
    EXPECT_FALSE(Game::DataAds::interSkip().value());
    EXPECT_FALSE(Game::DataAds::bannerSkip().value());
    // No switch was changed, yet saving still has to write the file.
    Game::DataAds::Save();
    EXPECT_TRUE(std::filesystem::exists(data_.path() / "Vantel" / "Game.DataAds"));
}

}  // namespace
