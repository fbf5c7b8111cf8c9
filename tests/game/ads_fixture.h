#pragma once
// The SDK over the ad-network stand-in, with the shared layer's settings assets and templates, and
// a canvas that popups and toasts are made under.

#include <string>
#include <vector>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "engine/ui/ui.h"
#include "scenes/game_ui_templates.h"
#include "sdk/ads_fixture.h"

namespace game_ads_test {

class GameAdsTest : public ads_test::AdsTest {
protected:
    GameAdsTest() {
        static const bool registered = (scenes::registerGameUiTemplates(), true);
        (void)registered;
        writeAsset("ScriptableObjectSingletons/Game.FactoryPrefab",
                   {{"_adsBreakPopup", scenes::kAdsBreakPopupTemplate},
                    {"_confirmPopup", scenes::kConfirmPopupTemplate},
                    {"_uiNotificationText", scenes::kToastTemplate}});
        writeAsset("ScriptableObjectSingletons/Game.FactoryConfig", {{"_adsBreakDuration", 1.5}});
        makeCanvas();
    }

    // The SDK started long after the first open, with no spacing between interstitials.
    void startWithFreeTimings() {
        startSdk(1000);
        setRemote(R"({"listTimeStartToShowInterstitial":[0],"listTimeBetweenShowInterstitial":[0]})");
        runFor(0.5f);
    }
    void useFreeAds() {
        writeVeltoConfig({{"appToken", "vapp"},
                          {"adjustAppToken", "attribtoken1"},
                          {"admobBanner", "unit-banner"},
                          {"admobBannerCollapsible", "unit-collapsible"},
                          {"admobInterstitial", "unit-interstitial"},
                          {"admobRewarded", "unit-rewarded"},
                          {"freeAds", true}});
    }
    void makeCanvas() { canvas_ = engine::ui::createCanvas("Canvas")->transform(); }

    // Toasts in the loaded scenes, and the text of the first.
    std::vector<Game::UINotificationText*> toasts() {
        return engine::findObjectsOfType<Game::UINotificationText>(true);
    }
    std::string toastText() {
        auto all = toasts();
        return all.empty() || !all[0]->_txtMain ? std::string() : all[0]->_txtMain->text();
    }
    std::vector<Vantel::Popup*> popups() { return engine::findObjectsOfType<Vantel::Popup>(); }

    engine::Transform* canvas_ = nullptr;
};

}  // namespace game_ads_test
