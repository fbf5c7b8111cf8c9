/*
 * Brings the SDK's services up and forwards play, event, purchase and ad logs to VeltoLog, with
 * some ad logs also going to Firebase. RuntimeInit restores the first-open time and play count
 * from the preferences, starts the services and sets isInitialized; until then the log calls send
 * nothing. Each log carries the play count, and play and ad logs pass a short time guard first.
 * All of this shares one per-run State, which the static accessors expose by reference.
 */
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"

#include <charconv>

#include "VeltoSdk/VeltoLog.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/Analytic/AdjustManager.h"
#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "engine/core/core.h"
#include "engine/store/prefs.h"

namespace Velto {
namespace {

struct State {
    std::int64_t timeFirstOpen = 0;
    bool isInitialized = false;
    // Negative means no test id, in which case AppUtils leaves the version number unfolded.
    int abTestId = -1;
    int countPlay = 0;
    float lastTimeLogAds = 0;
    float lastTimeLogPlay = 0;
};

State& state() { return engine::Engine::current().perRun<State>(); }

// A stored text that is not a whole number reads as 0, so the first-open time is seeded again.
std::int64_t parseFirstOpen(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, an empty text and a number out of range all count as unreadable.
    if (ec != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

// Drops a call less than 0.3 s of unscaled time after the last accepted one.
bool acceptAfterGuard(float& lastTime) {
    float now = engine::Time::unscaledTime();
    // A dropped call does not move lastTime, so steady calls cannot block the log for good: of
    // calls at 1.0, 1.2 and 1.35 s, the first and third pass.
    if (now - lastTime < 0.3f) return false;
    lastTime = now;
    return true;
}

// Works on a copy, leaving the caller's list unchanged, and puts the SDK's own pairs after the
// caller's. Both lists must hold whole name/value pairs to keep the flat layout aligned.
KeyValues with(const KeyValues& keyValues, std::initializer_list<LogValue> more) {
    KeyValues all = keyValues;
    all.insert(all.end(), more);
    return all;
}

}  // namespace

std::string_view ToString(GameLoggerLevelPlayState s) {
    switch (s) {
        case GameLoggerLevelPlayState::PLAY: return "PLAY";
        case GameLoggerLevelPlayState::WIN: return "WIN";
        case GameLoggerLevelPlayState::LOSE: return "LOSE";
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

std::string_view ToString(GameLoggerAdsType t) {
    switch (t) {
        case GameLoggerAdsType::INTERSTITIAL: return "INTERSTITIAL";
        case GameLoggerAdsType::REWARDED: return "REWARDED";
        case GameLoggerAdsType::REWARDED_INTER: return "REWARDED_INTER";
        case GameLoggerAdsType::OPEN_ADS: return "OPEN_ADS";
    }
    return "";
}

std::string_view ToString(GameLoggerAdsState s) {
    switch (s) {
        case GameLoggerAdsState::SHOW: return "SHOW";
        case GameLoggerAdsState::COMPLETE: return "COMPLETE";
        case GameLoggerAdsState::FAIL: return "FAIL";
    }
    return "";
}

std::int64_t& VeltoSdk::timeFirstOpen() { return state().timeFirstOpen; }
bool& VeltoSdk::isInitialized() { return state().isInitialized; }
int& VeltoSdk::abTestId() { return state().abTestId; }
int& VeltoSdk::countPlay() { return state().countPlay; }
float& VeltoSdk::lastTimeLogAds() { return state().lastTimeLogAds; }
float& VeltoSdk::lastTimeLogPlay() { return state().lastTimeLogPlay; }

void VeltoSdk::RuntimeInit() {
    engine::Log::info("Velto SDK RuntimeInit");
    State& s = state();
    s.timeFirstOpen = parseFirstOpen(engine::Prefs::getString(PREF_TIME_FIRST_OPEN, "0"));
    // Zero stands for not yet stored. The time is saved in whole seconds and later runs read it
    // back, so it stays fixed from the first launch.
    if (s.timeFirstOpen == 0) {
        s.timeFirstOpen = AppUtils::CurrentTimeSeconds();
        engine::Prefs::setString(PREF_TIME_FIRST_OPEN, std::to_string(s.timeFirstOpen));
    }
    s.countPlay = engine::Prefs::getInt(PREF_COUNT_PLAY, 0);
    VeltoLog::Init();
    AdjustManager::Init();
    FirebaseManager::Init();
    VeltoAdsSdk::InitAds();
    // Set last, so a log call made through this class while the services are starting is dropped.
    s.isInitialized = true;
}

void VeltoSdk::LogPlay(GameLoggerLevelPlayState playState, const KeyValues& keyValues) {
    State& s = state();
    if (playState == GameLoggerLevelPlayState::PLAY) {
        // Counted and stored before the checks below, so a play is kept even when its log is not
        // sent: two PLAY calls 0.1 s apart add 2 to the count but send one log.
        s.countPlay += 1;
        engine::Prefs::setInt(PREF_COUNT_PLAY, s.countPlay);
    }
    if (!s.isInitialized) return;
    // All play states share this timer, so a WIN within 0.3 s of an accepted PLAY is not logged.
    if (!acceptAfterGuard(s.lastTimeLogPlay)) return;
    // ToString gives a string_view, which is not a LogValue alternative, so it is copied into a
    // std::string.
    VeltoLog::Log("log_play", with(keyValues, {std::string("countPlay"), s.countPlay, std::string("state"),
                                               std::string(ToString(playState))}));
}

// Has no time guard, so events in quick succession are all passed on.
void VeltoSdk::LogEvent(const std::string& eventName, const KeyValues& keyValues) {
    State& s = state();
    if (!s.isInitialized) return;
    VeltoLog::Log("log_evt", with(keyValues, {std::string("eventName"), eventName, std::string("countPlay"), s.countPlay}));
}

// Purchases skip the time guard too, so two close together are both logged.
void VeltoSdk::LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId) {
    State& s = state();
    if (!s.isInitialized) return;
    VeltoLog::Log("log_iap", {std::string("countPlay"), s.countPlay, std::string("localizedPrice"), localizedPrice,
                              std::string("isoCurrencyCode"), isoCurrencyCode, std::string("productId"), productId});
}

void VeltoSdk::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState adsState, const std::string& placement,
                      const KeyValues& keyValues) {
    State& s = state();
    if (!s.isInitialized) return;
    // One timer covers all ad types, states and placements, and a dropped call also skips the
    // Firebase events below.
    if (!acceptAfterGuard(s.lastTimeLogAds)) return;
    VeltoLog::Log("log_ads", with(keyValues, {std::string("type"), std::string(ToString(adsType)), std::string("state"),
                                              std::string(ToString(adsState)), std::string("placement"), placement,
                                              std::string("countPlay"), s.countPlay}));
    // Only these three combinations have a Firebase event; FAIL, REWARDED_INTER and OPEN_ADS reach
    // VeltoLog alone.
    if (adsType == GameLoggerAdsType::INTERSTITIAL && adsState == GameLoggerAdsState::SHOW)
        FirebaseManager::Log("ad_show_interstitial");
    else if (adsType == GameLoggerAdsType::REWARDED && adsState == GameLoggerAdsState::SHOW)
        FirebaseManager::Log("ad_show_rewarded");
    else if (adsType == GameLoggerAdsType::REWARDED && adsState == GameLoggerAdsState::COMPLETE)
        FirebaseManager::Log("ad_complete_rewarded");
}

// Call this before the first AppUtils::GetAppVersion, which caches a number already folded with
// the id.
void VeltoSdk::SetAbTestId(int abTestId) { state().abTestId = abTestId; }

}  // namespace Velto
