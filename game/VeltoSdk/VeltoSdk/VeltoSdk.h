#pragma once
// The SDK's start-up and its static entry points for play, event, purchase and ad logging.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "VeltoSdk/VeltoSdk/LogValue.h"

namespace Velto {

enum class GameLoggerLevelPlayState { PLAY = 0, WIN = 1, LOSE = 2 };
enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };
enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };

// The enum member names as they are sent.
std::string_view ToString(GameLoggerLevelPlayState state);
std::string_view ToString(GameLoggerAdsType type);
std::string_view ToString(GameLoggerAdsState state);

class VeltoSdk {
public:
    static constexpr const char* PREF_TIME_FIRST_OPEN = "pref_time_first_open";
    static constexpr const char* PREF_COUNT_PLAY = "pref_count_play";

    // Starts the publisher services once per run: first-open time, play count, event log,
    // attribution, analytics and ads, then marks the SDK initialised.
    static void RuntimeInit();

    // The play log; a PLAY state counts a play even before the start-up.
    static void LogPlay(GameLoggerLevelPlayState state, const KeyValues& keyValues = {});
    static void LogEvent(const std::string& eventName, const KeyValues& keyValues);
    static void LogIAP(double localizedPrice, const std::string& isoCurrencyCode, const std::string& productId);
    static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, const std::string& placement,
                       const KeyValues& keyValues = {});
    static void SetAbTestId(int abTestId);

    // Per-run state.
    static std::int64_t& timeFirstOpen();
    static bool& isInitialized();
    static int& abTestId();
    static int& countPlay();
    static float& lastTimeLogAds();
    static float& lastTimeLogPlay();
};

}  // namespace Velto
