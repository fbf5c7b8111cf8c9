#pragma once
// Debug scene component: starts the SDK and wires four buttons to the ad formats for a manual check.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace Velto {

class TestScene : public engine::Component {
public:
    static constexpr const char* PLACEMENT = "test";

    engine::Handle<engine::Button> btnShowInterstitial;
    engine::Handle<engine::Button> btnShowBanner;
    engine::Handle<engine::Button> btnShowBannerCollap;
    engine::Handle<engine::Button> btnShowRewarded;
    // Whether the banner and the collapsible banner are up; each press flips one.
    bool isShowBanner = false;
    bool isShowBannerCollap = false;

    void awake() override;

private:
    void bind(const engine::Handle<engine::Button>& button, void (TestScene::*onClick)());
    void ShowInterstitial();
    void ToggleBanner();
    void ToggleBannerCollap();
    void ShowRewarded();
};

}  // namespace Velto
