/*
 * Runs the ad formats of the mobile ads network: asks for consent, loads ads, shows them and
 * reports their revenue. The constructor starts the consent chain, which ends in InitMobileAds
 * loading the formats. Interstitial, rewarded, app-open and native ads share LoadAd, OnAdLoaded
 * and ScheduleReload, each with its own slot, tween and attempt counter; both banners share
 * LoadBannerView. A show call stores the caller's callback, and the close or failure report
 * consumes it and loads the next ad. Delayed work goes through Later, which checks that the
 * adapter still exists.
 */
#include "VeltoSdk/VeltoSdk/Ads/AdsAdmob.h"

#include <cmath>
#include <utility>

#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "engine/core/core.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/tween/tweens.h"

namespace Velto {

using engine::services::AdError;
using engine::services::AdFormat;
using engine::services::AdPosition;
using engine::services::AdRequest;
using engine::services::AdSize;
using engine::services::AdValue;

namespace {

// Full screen width in device-independent pixels.
int screenWidthDp() {
    // 160 dpi is the density at which one device-independent pixel equals one pixel. A 1080-pixel
    // width at 420 dpi has a scale of 2.625 and gives 411. A dpi of 0 falls back to the raw pixel
    // width, avoiding a division by zero.
    float scale = engine::Screen::dpi() / 160.0f;
    return scale > 0 ? static_cast<int>(std::floor(static_cast<float>(engine::Screen::width()) / scale))
                     : engine::Screen::width();
}

std::string errorText(const AdError& error) { return std::to_string(error.code) + " " + error.message; }

}  // namespace

// Only the consent request starts here; loads follow from its reply, so the show methods must cope
// with empty slots until then.
AdsAdmob::AdsAdmob()
    : network_(engine::services::AdNetwork::instance()), mainThread_(&engine::Engine::current().mainThread()) {
    network_.requestConsentInfoUpdate({}, OnMain([this](std::optional<AdError> error) { OnConsentInfoUpdated(error); }));
}

// Network reports still on their way find the adapter gone and are dropped.
AdsAdmob::~AdsAdmob() = default;

// ---- consent and start-up ----

void AdsAdmob::OnConsentInfoUpdated(const std::optional<AdError>& error) {
    // A failed update skips the consent form, tells the mediation networks false and still goes on
    // to the loads.
    if (error) {
        LogWarning("consent information update failed: " + errorText(*error));
        SetMediationConsent(false);
        InitMobileAds();
        return;
    }
    network_.loadAndShowConsentFormIfRequired(OnMain([this](std::optional<AdError> formError) { OnConsentFormDone(formError); }));
}

void AdsAdmob::OnConsentFormDone(const std::optional<AdError>& error) {
    if (error) {
        LogWarning("consent form failed: " + errorText(*error));
        SetMediationConsent(false);
        InitMobileAds();
        return;
    }
    // A form that finished without error does not mean consent was given, so the network is asked.
    // If it refuses, the start-up loads are never reached and the full-screen show calls answer at
    // once as not ready.
    const bool allowed = network_.canRequestAds();
    SetMediationConsent(allowed);
    if (!allowed) {
        Log("consent does not allow ad requests; no ads are loaded this run");
        return;
    }
    Later(MAIN_THREAD_HOP_DELAY, [this] { StartMobileAds(); });
}

// The mediation networks hear the user's answer; without an answer nothing is claimed as given.
void AdsAdmob::SetMediationConsent(bool consentGiven) {
    const std::string given = consentGiven ? "true" : "false";
    network_.setMediationConsent("first", "gdpr_consent", given);
    network_.setMediationConsent("first", "gdpr_message_version", CONSENT_MESSAGE_VERSION);
    network_.setMediationConsent("first", "ccpa_consent", given);
    network_.setMediationConsent("second", "gdpr.consent", given);
    network_.setMediationConsent("second", "privacy.consent", given);
    network_.setMediationConsent("third", "consent", given);
    network_.setMediationConsent("third", "do_not_sell", "true");
}

void AdsAdmob::StartMobileAds() {
    network_.initialize(OnMain([this](const std::map<std::string, engine::services::AdapterStatus>&) { InitMobileAds(); }));
}

// The task may run after the adapter is destroyed, so the weak pointer is tested before any member
// is touched. The collapsible banner is not loaded here but when it is first shown or reloaded.
void AdsAdmob::InitMobileAds() {
    network_.executeOnMainThread([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        LoadInterstitial();
        LoadRewarded();
        LoadBanner();
        LoadAppOpen();
        LoadNative();
    });
}

// ---- loads ----

std::shared_ptr<VeltoConfig> AdsAdmob::Config() {
    auto config = VeltoConfig::CONFIG();
    if (!config) LogError("the VeltoConfig asset is missing; no ads are loaded");
    return config;
}

void AdsAdmob::LoadInterstitial() {
    auto config = Config();
    if (!config) return;
    LoadAd(AdFormat::Interstitial, config->admobInterstitial, _interstitialAd, _interstitalTween,
           _interstitalLoadAttemp, &AdsAdmob::LoadInterstitial);
}

void AdsAdmob::LoadRewarded() {
    auto config = Config();
    if (!config) return;
    LoadAd(AdFormat::Rewarded, config->admobRewarded, _rewardedAd, _rewardedTween, _rewardedLoadAttemp,
           &AdsAdmob::LoadRewarded);
}

void AdsAdmob::LoadAppOpen() {
    auto config = Config();
    if (!config) return;
    LoadAd(AdFormat::AppOpen, config->admobAppOpen, _appOpenAd, _appOpenTween, _appOpenLoadAttemp,
           &AdsAdmob::LoadAppOpen);
}

void AdsAdmob::LoadNative() {
    auto config = Config();
    if (!config) return;
    LoadAd(AdFormat::Native, config->admobNative, _nativeAd, _nativeTween, _nativeLoadAttemp, &AdsAdmob::LoadNative);
}

// The slot, tween and counter are captured by reference for a reply that comes later, so they must
// be members of the adapter, never locals. The reload argument is the public-side loader of the
// same format, which reads the config again on each retry.
void AdsAdmob::LoadAd(AdFormat format, const std::string& adUnitId, LoadedAdPtr& slot, engine::Tween& reloadTween,
                      int& attempts, Reload reload) {
    // An empty unit id switches the format off quietly: no request, no warning and no retry.
    if (adUnitId.empty()) return;
    // The old ad goes before the request is sent, so the format is not ready until the new one
    // arrives.
    if (slot) {
        slot->destroy();
        slot.reset();
    }
    network_.load(format, adUnitId, AdRequest{},
                  OnMain([this, format, &slot, &reloadTween, &attempts, reload](LoadedAdPtr ad, std::optional<AdError> error) {
                      // Either sign counts as failure: a missing ad without an error, or an error
                      // delivered together with an ad.
                      if (!ad || error) {
                          LogWarning(std::string(engine::services::adFormatName(format)) + " failed to load: " +
                                     (error ? errorText(*error) : std::string("no ad")));
                          ScheduleReload(reloadTween, attempts, reload);
                          return;
                      }
                      OnAdLoaded(format, ad, slot, reloadTween, attempts);
                  }));
}

void AdsAdmob::OnAdLoaded(AdFormat format, const LoadedAdPtr& ad, LoadedAdPtr& slot, engine::Tween& reloadTween,
                          int& attempts) {
    attempts = 0;
    // Cancels a retry still waiting from an earlier failure; otherwise it would destroy this fresh
    // ad and request another.
    reloadTween.kill();
    // A later load has replaced the one this answers; keep a single ad of the format.
    if (slot) slot->destroy();
    slot = ad;
    // Native ads get no callbacks here, so their revenue and closing do not pass through this
    // adapter's handlers.
    if (format == AdFormat::Native) return;
    engine::services::LoadedAd::Callbacks callbacks;
    callbacks.paid = OnMain([](AdValue value) { LogRevenue(value); });
    callbacks.closed = OnMain([this, format] { OnAdClosed(format); });
    callbacks.failedToShow = OnMain([this, format](AdError error) { OnAdFailedToShow(format, error); });
    ad->setCallbacks(std::move(callbacks));
}

// Waits longer after each failure. For an ad loaded through LoadAd, if s_reloadMaxAttemp were 4,
// failures one to three would wait one, two and three intervals and the fourth would schedule
// nothing. The counter goes up at once, while the limit is checked after the short hop.
void AdsAdmob::ScheduleReload(engine::Tween& reloadTween, int& attempts, Reload reload) {
    attempts += 1;
    Later(MAIN_THREAD_HOP_DELAY, [this, &reloadTween, &attempts, reload] {
        if (attempts >= s_reloadMaxAttemp) return;
        // Leaves a single pending retry per format when failures overlap.
        reloadTween.kill();
        reloadTween = Later(s_reloadInterval * static_cast<float>(attempts), [this, reload] { (this->*reload)(); });
    });
}

void AdsAdmob::LoadBanner() {
    auto config = Config();
    if (!config) return;
    LoadBannerView(config->admobBanner, false, _banner, _bannerTween, _bannerLoadAttemp, &AdsAdmob::LoadBanner);
}

void AdsAdmob::LoadBannerCollapsible() {
    auto config = Config();
    if (!config) return;
    LoadBannerView(config->admobBannerCollapsible, true, _bannerCollapsible, _bannerCollapsibleTween,
                   _bannerCollapsibleLoadAttemp, &AdsAdmob::LoadBannerCollapsible);
}

// Replaces the view, wires its callbacks and only then starts the load, so an early report is not
// missed. As in LoadAd, the references must be adapter members because the callbacks keep them.
void AdsAdmob::LoadBannerView(const std::string& adUnitId, bool collapsible, BannerPtr& view,
                              engine::Tween& reloadTween, int& attempts, Reload reload) {
    if (adUnitId.empty()) return;
    if (view) view->destroy();
    view = network_.createBanner(adUnitId, AdSize::anchoredAdaptive(screenWidthDp()), s_bannerPosition);
    // Reports of a view that has since been replaced are ignored.
    std::weak_ptr<engine::services::BannerView> self = view;
    // Holding the view weakly lets a replaced one be freed even while its callbacks exist. The
    // expired check comes first because an expired pointer locks to null and would match an empty
    // slot.
    auto current = [&view, self] { return !self.expired() && self.lock() == view; };
    engine::services::BannerView::Callbacks callbacks;
    callbacks.loaded = OnMain([this, current, collapsible, &attempts] {
        if (!current()) return;
        attempts = 0;
        // The regular banner stays up while the collapsible one loads and is hidden only once that
        // succeeds, so a failed load leaves the regular one in place.
        if (collapsible && _banner) _banner->hide();
    });
    callbacks.loadFailed = OnMain([this, current, collapsible, &reloadTween, &attempts, reload](AdError error) {
        if (!current()) return;
        LogWarning(std::string(collapsible ? "collapsible banner" : "banner") + " failed to load: " + errorText(error));
        ScheduleReload(reloadTween, attempts, reload);
    });
    callbacks.paid = OnMain([](AdValue value) { LogRevenue(value); });
    view->setCallbacks(std::move(callbacks));
    attempts = 0;
    reloadTween.kill();
    AdRequest request;
    // Only the exact Top position asks for "top"; corners and the centre get "bottom" like the
    // rest.
    if (collapsible) request.extras["collapsible"] = s_bannerPosition == AdPosition::Top ? "top" : "bottom";
    view->load(std::move(request));
    // A new view starts hidden, so loading at start-up puts nothing on screen until a show method
    // is called.
    view->hide();
}

// ---- shows ----

void AdsAdmob::ShowInterstitial(std::function<void(bool shown)> onClosed) {
    if (!IsInterstitialReady()) {
        if (onClosed) onClosed(false);
        return;
    }
    _onInterstitialClosed = std::move(onClosed);
    _interstitialAd->show();
}

bool AdsAdmob::IsInterstitialReady() { return _interstitialAd && _interstitialAd->canShow(); }

void AdsAdmob::ShowRewarded(std::function<void(bool)> onRewarded) {
    if (!IsRewardedReady()) {
        if (onRewarded) onRewarded(false);
        return;
    }
    _onRewardedClosed = std::move(onRewarded);
    // Cleared for every show, so a reward earned from an earlier ad cannot carry over. OnAdClosed
    // reads it only after its delay, so an earned report arriving shortly after the close still
    // counts.
    _rewarded = false;
    // The reward is the network's earned-reward report, not the impression.
    _rewardedAd->show(OnMain([this](engine::services::AdReward) { _rewarded = true; }));
}

bool AdsAdmob::IsRewardedReady() { return _rewardedAd && _rewardedAd->canShow(); }

// The callback carries no result: it runs the same way whether the ad was shown, failed or was not
// ready.
void AdsAdmob::ShowAppOpen(std::function<void()> onClosed) {
    if (!_appOpenAd || !_appOpenAd->canShow()) {
        if (onClosed) onClosed();
        return;
    }
    _onAppOpenClosed = std::move(onClosed);
    _appOpenAd->show();
}

// Waits s_adsCloseCallbackDelay, then answers the caller and loads the next ad. Killing the
// earlier tween means a repeated close report restarts the wait instead of queuing a second load.
void AdsAdmob::OnAdClosed(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            _interstitialCloseTween.kill();
            _interstitialCloseTween = Later(s_adsCloseCallbackDelay, [this] {
                // The callback is moved out before it runs, so it is called at most once, and a
                // new one stored from inside it is not wiped afterwards.
                if (auto done = std::exchange(_onInterstitialClosed, nullptr)) done(true);
                LoadInterstitial();
            });
            break;
        case AdFormat::Rewarded:
            _rewardedCloseTween.kill();
            _rewardedCloseTween = Later(s_adsCloseCallbackDelay, [this] {
                if (auto done = std::exchange(_onRewardedClosed, nullptr)) done(_rewarded);
                LoadRewarded();
            });
            break;
        case AdFormat::AppOpen:
            _appOpenCloseTween.kill();
            _appOpenCloseTween = Later(s_adsCloseCallbackDelay, [this] {
                if (auto done = std::exchange(_onAppOpenClosed, nullptr)) done();
                LoadAppOpen();
            });
            break;
        default: break;
    }
}

// A spent ad cannot show again, so the format is loaded afresh.
void AdsAdmob::OnAdFailedToShow(AdFormat format, const AdError& error) {
    LogWarning(std::string(engine::services::adFormatName(format)) + " failed to show: " + errorText(error));
    switch (format) {
        case AdFormat::Interstitial:
            if (auto done = std::exchange(_onInterstitialClosed, nullptr)) done(false);
            LoadInterstitial();
            break;
        case AdFormat::Rewarded:
            // Answers false directly, whatever _rewarded holds, since the ad never appeared.
            if (auto done = std::exchange(_onRewardedClosed, nullptr)) done(false);
            LoadRewarded();
            break;
        case AdFormat::AppOpen:
            if (auto done = std::exchange(_onAppOpenClosed, nullptr)) done();
            LoadAppOpen();
            break;
        default: break;
    }
}

void AdsAdmob::ShowBanner() {
    if (_banner) _banner->show();
}

void AdsAdmob::HideBanner() {
    if (_banner) _banner->hide();
}

// The replacement view starts hidden, so ShowBanner is needed to bring it up.
void AdsAdmob::ReloadBanner() { LoadBanner(); }

// The order matters: the load ends by hiding the new view, so show() has to come after it. Each
// call makes a fresh collapsible view, with the regular banner covering the time it takes to load.
void AdsAdmob::ShowBannerCollapsible() {
    if (_banner) _banner->show();
    LoadBannerCollapsible();
    if (_bannerCollapsible) _bannerCollapsible->show();
}

void AdsAdmob::HideBannerCollapsible() {
    if (_bannerCollapsible) _bannerCollapsible->hide();
}

void AdsAdmob::ReloadBannerCollapsible() { LoadBannerCollapsible(); }

// Null until a native ad has loaded. A later LoadNative destroys the ad even if a caller still
// holds the pointer, so fetch it again rather than keeping it.
std::shared_ptr<engine::services::LoadedAd> AdsAdmob::GetNativeAd() { return _nativeAd; }

// ---- revenue, positions, log ----

void AdsAdmob::LogRevenue(const AdValue& adValue) {
    // The network reports millionths of a currency unit: 12,500 micros become 0.0125. Both
    // services receive the same converted amount and currency code.
    const double revenue = static_cast<double>(adValue.micros) / 1'000'000.0;
    engine::services::Attribution::instance().trackAdRevenue({REVENUE_SOURCE, revenue, adValue.currencyCode});
    engine::services::Analytics::instance().logEvent(
        "ad_impression", {{"ad_platform", std::string(AD_PLATFORM)}, {"value", revenue}, {"currency", adValue.currencyCode}});
}

AdPosition AdsAdmob::ConvertBannerPosition(AdsViewPosition position) {
    switch (position) {
        case AdsViewPosition::TopLeft: return AdPosition::TopLeft;
        case AdsViewPosition::TopCenter: return AdPosition::Top;
        case AdsViewPosition::TopRight: return AdPosition::TopRight;
        // The network call has a single centre position, so left and right centre lose their side.
        case AdsViewPosition::Centered:
        case AdsViewPosition::CenterLeft:
        case AdsViewPosition::CenterRight: return AdPosition::Center;
        case AdsViewPosition::BottomLeft: return AdPosition::BottomLeft;
        case AdsViewPosition::BottomCenter: return AdPosition::Bottom;
        case AdsViewPosition::BottomRight: return AdPosition::BottomRight;
    }
    // Reached only by a value outside the listed enumerators, such as one cast from a stored
    // number.
    return AdPosition::Bottom;
}

void AdsAdmob::Log(std::string_view message) { engine::Log::info("AdsAdmob: " + std::string(message)); }
void AdsAdmob::LogWarning(std::string_view message) { engine::Log::warning("AdsAdmob: " + std::string(message)); }
void AdsAdmob::LogError(std::string_view message) { engine::Log::error("AdsAdmob: " + std::string(message)); }

// Callers keep the returned tween when they may need to cancel it. The weak pointer covers the
// other case: a tween that outlives the adapter fires without calling into it.
engine::Tween AdsAdmob::Later(float seconds, std::function<void()> call) {
    return engine::tweens::delayedCall(
        seconds,
        [alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
            if (!alive.expired()) call();
        },
        true);
}

}  // namespace Velto
