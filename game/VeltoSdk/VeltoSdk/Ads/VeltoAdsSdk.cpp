/*
 * Decides whether each requested ad may show, passes the permitted ones to a single adapter and
 * logs how interstitial and rewarded shows start and end. Per-run State holds the adapter, the
 * time stamp of the latest full-screen event and a flag that one is showing. A show sets the flag,
 * and the adapter's callback clears it and stamps the time again. Interstitial and app-open
 * spacing are both measured from that one stamp, so a rewarded ad pushes them back too. Until
 * InitAds has run there is no adapter, and requests that need one are refused or ignored.
 */
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"

#include "VeltoSdk/VeltoSdk/Ads/AdsAdmob.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAppOpenManager.h"
#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/core.h"

namespace Velto {
namespace {

struct State {
    VeltoAdsSdk::AdsManagerFactory factory;
    std::unique_ptr<IAdsManager> adsManager;
    float lastTimeShowInter = 0;
    bool isRemoveAds = false;
    // Set just before the adapter is asked to show and cleared by its callback; while it is set,
    // ShowAppOpen refuses.
    bool showingFullScreen = false;
};

State& state() { return engine::Engine::current().perRun<State>(); }

// The app-open rule leaves alone full-screen events stamped this early in the run.
constexpr float APP_OPEN_GRACE_START = 15.0f;
constexpr float APP_OPEN_MIN_SPACING = 30.0f;

// A missing config counts as ads not being free.
bool freeAds() {
    auto config = VeltoConfig::CONFIG();
    return config && config->freeAds;
}

// Whole seconds since the first launch.
float elapsedSinceFirstOpen() { return static_cast<float>(AppUtils::CurrentTimeSeconds() - VeltoSdk::timeFirstOpen()); }

float now() { return engine::Time::realtimeSinceStartup(); }

std::string secondsText(float seconds) { return ToText(seconds) + "s"; }

// Stamps the end of a full-screen ad started through the facade.
void fullScreenEnded() {
    State& s = state();
    s.showingFullScreen = false;
    // Stamping again at the close makes the spacing run from the ad's end: shown at 100 s and
    // closed at 130 s, a 40 s spacing allows the next interstitial at 170 s, not at 140 s.
    s.lastTimeShowInter = now();
}

}  // namespace

void VeltoAdsSdk::InitAds() {
    engine::Log::info("VeltoAdsSdk Init");
    State& s = state();
    s.lastTimeShowInter = 0;
    // A factory, when set, replaces the default adapter entirely; if it returns null, the null
    // checks below treat the SDK as having no ads to show.
    s.adsManager = s.factory ? s.factory() : std::make_unique<AdsAdmob>();
    engine::GameObject::create("VeltoAppOpen")->addComponent<VeltoAppOpenManager>();
}

// Only stores the factory: an adapter that already exists stays in use until InitAds runs again.
void VeltoAdsSdk::SetAdsManagerFactory(AdsManagerFactory factory) { state().factory = std::move(factory); }

bool VeltoAdsSdk::ShowInterstitial(const std::string& placement, const KeyValues& parameters) {
    return ShowInterstitial(nullptr, placement, parameters);
}

bool VeltoAdsSdk::ShowInterstitial(std::function<void()> onClosed, const std::string& placement,
                                   const KeyValues& parameters) {
    // Free ads count as success: the caller's flow continues at once, and nothing is logged or
    // stamped because no ad was shown.
    if (freeAds()) {
        if (onClosed) onClosed();
        return true;
    }
    State& s = state();
    // The adapter pointer is tested before it is used, and any failed condition falls through to
    // the end, where onClosed still runs, so callers can put their next step in it.
    if (IsInterstitialOKToShow() && s.adsManager && s.adsManager->IsInterstitialReady() &&
        !RemoteConfig::IsBlockAds(placement)) {
        VeltoSdk::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, placement, parameters);
        // Stamp and flag are set before the adapter is called, because its callback may come back
        // at once; setting the flag afterwards would undo the clearing and leave it stuck on.
        s.lastTimeShowInter = now();
        s.showingFullScreen = true;
        engine::Log::info("Show Interstitial");
        // The placement and parameters are captured by copy, since the ad can close after this
        // call has returned and references would then dangle.
        s.adsManager->ShowInterstitial([onClosed = std::move(onClosed), placement, parameters](bool shown) {
            if (onClosed) onClosed();
            VeltoSdk::LogAds(GameLoggerAdsType::INTERSTITIAL,
                             shown ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL, placement, parameters);
            fullScreenEnded();
        });
        return true;
    }
    if (onClosed) onClosed();
    return false;
}

void VeltoAdsSdk::ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                               const KeyValues& parameters) {
    // Neither the remove-ads setting nor the interstitial spacing is consulted here, so players
    // who removed ads can still choose to watch for a reward.
    if (freeAds() || RemoteConfig::IsBlockAds(placement)) {
        if (onReward) onReward(true);
        return;
    }
    State& s = state();
    if (s.adsManager && s.adsManager->IsRewardedReady()) {
        VeltoSdk::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, placement, parameters);
        s.lastTimeShowInter = now();
        s.showingFullScreen = true;
        engine::Log::info("Show Rewarded");
        s.adsManager->ShowRewarded([onReward = std::move(onReward), placement, parameters](bool rewarded) {
            VeltoSdk::LogAds(GameLoggerAdsType::REWARDED,
                             rewarded ? GameLoggerAdsState::COMPLETE : GameLoggerAdsState::FAIL, placement, parameters);
            if (onReward) onReward(rewarded);
            fullScreenEnded();
        });
        return;
    }
    // With no ad ready the caller hears false at once, and since nothing was shown there is no log
    // entry or new stamp.
    if (onReward) onReward(false);
}

void VeltoAdsSdk::ShowAppOpen(std::function<void()> actionComplete) {
    // Holds actionComplete by reference, so it may be used only before actionComplete is moved
    // into the adapter's callback below.
    auto refuse = [&actionComplete] {
        if (actionComplete) actionComplete();
    };
    if (RemoteConfig::GetTimeStartToShowAppOpen() > elapsedSinceFirstOpen()) return refuse();
    State& s = state();
    // Coming back from one of our own full-screen ads is not a return to the app.
    if (s.showingFullScreen) {
        engine::Log::info("AppOpen not show: a full-screen ad is still showing");
        return refuse();
    }
    float since = now() - s.lastTimeShowInter;
    // A stamp at 20 s and a return at 45 s leave 25 s, under the 30 s minimum, so the ad is
    // refused. A stamp at 10 s, or the zero set by InitAds, does not block however recent it is.
    if (s.lastTimeShowInter > APP_OPEN_GRACE_START && since < APP_OPEN_MIN_SPACING) {
        engine::Log::info("AppOpen not show: Time diff to last interstitial show time is not enough " +
                          secondsText(since));
        return refuse();
    }
    s.lastTimeShowInter = now();
    if (!s.adsManager) return refuse();
    s.showingFullScreen = true;
    s.adsManager->ShowAppOpen([actionComplete = std::move(actionComplete)] {
        // Ends the show before the caller runs, so a resume it triggers is judged afresh.
        state().showingFullScreen = false;
        if (actionComplete) actionComplete();
        // The stamp comes after actionComplete, so a resume triggered inside it is measured from
        // the stamp taken when the show began.
        state().lastTimeShowInter = now();
    });
}

// Holds the rules that do not depend on a loaded ad or a placement; callers check readiness
// themselves.
bool VeltoAdsSdk::IsInterstitialOKToShow() {
    State& s = state();
    if (s.isRemoveAds) return false;
    if (RemoteConfig::IsUpAppVersion()) return false;
    // Counted from the first launch ever, not from this run, so a delay of 60 s affects only the
    // player's first minute.
    if (RemoteConfig::GetTimeStartToShowInterstitial() > elapsedSinceFirstOpen()) return false;
    float since = now() - s.lastTimeShowInter;
    // With no ad shown yet the stamp is zero and the gap equals the time since start-up, so a 40 s
    // spacing also holds back interstitials for the first 40 s of a run.
    if (RemoteConfig::GetTimeBetweenShowInterstitial() > since) {
        engine::Log::info("Interstitial not show: Time diff to last interstitial show time is not enough " +
                          secondsText(since));
        return false;
    }
    return true;
}

// Predicts whether ShowInterstitial would put an ad on screen, but takes no placement and so
// cannot account for a blocked one. Free ads give false here, although ShowInterstitial returns
// true for them.
bool VeltoAdsSdk::CheckNeedShowInterstitial() {
    if (freeAds()) return false;
    if (!IsInterstitialOKToShow()) return false;
    if (state().isRemoveAds) return false;
    return IsInterstitialReady();
}

bool VeltoAdsSdk::IsBannerOKToShow() {
    if (state().isRemoveAds || RemoteConfig::IsUpAppVersion()) return false;
    return RemoteConfig::GetTimeStartToShowBanner() <= elapsedSinceFirstOpen();
}

void VeltoAdsSdk::ShowBanner() {
    if (!IsBannerOKToShow()) return;
    engine::Log::info("Show Banner");
    if (auto* ads = s_adsManager()) ads->ShowBanner();
}

void VeltoAdsSdk::HideBanner() {
    // Hiding is not subject to the show rules, so a banner can still be taken down after ads have
    // been removed.
    if (auto* ads = s_adsManager()) ads->HideBanner();
}

void VeltoAdsSdk::ReloadBanner() {
    if (auto* ads = s_adsManager()) ads->ReloadBanner();
}

void VeltoAdsSdk::ShowBannerCollapsible() {
    if (!IsBannerOKToShow()) return;
    engine::Log::info("Show Rewarded Collap");
    if (auto* ads = s_adsManager()) ads->ShowBannerCollapsible();
}

void VeltoAdsSdk::HideBannerCollapsible() {
    if (auto* ads = s_adsManager()) ads->HideBannerCollapsible();
}

void VeltoAdsSdk::ReloadBannerCollapsible() {
    if (auto* ads = s_adsManager()) ads->ReloadBannerCollapsible();
}

bool VeltoAdsSdk::IsRewardedReady() {
    auto* ads = s_adsManager();
    return ads && ads->IsRewardedReady();
}

bool VeltoAdsSdk::IsInterstitialReady() {
    auto* ads = s_adsManager();
    return ads && ads->IsInterstitialReady();
}

bool VeltoAdsSdk::IsBlockAds(const std::string& placement) { return RemoteConfig::IsBlockAds(placement); }

// Affects later decisions only; a banner already on screen stays until HideBanner is called.
void VeltoAdsSdk::SetRemoveAds(bool removeAds) { state().isRemoveAds = removeAds; }

std::shared_ptr<engine::services::LoadedAd> VeltoAdsSdk::GetNativeAd() {
    auto* ads = s_adsManager();
    return ads ? ads->GetNativeAd() : nullptr;
}

bool VeltoAdsSdk::IsShowingFullScreenAd() { return state().showingFullScreen; }

// State keeps ownership, and another InitAds destroys the old adapter, so callers should fetch
// this pointer each time rather than store it.
IAdsManager* VeltoAdsSdk::s_adsManager() { return state().adsManager.get(); }
float& VeltoAdsSdk::s_lastTimeShowInter() { return state().lastTimeShowInter; }
bool& VeltoAdsSdk::s_isRemoveAds() { return state().isRemoveAds; }

}  // namespace Velto
