#pragma once
// The SDK's clock readings and the app version number folded with the A/B test id.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Velto {

class AppUtils {
public:
    // Whole milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t CurrentTimeMiliseconds();
    static std::int64_t CurrentTimeSeconds();
    // The app version number (cached once valid); 1 when the version text is invalid.
    static int GetAppVersion();

    // The number for a version text and A/B test id, or none when the text is invalid.
    static std::optional<int> ParseAppVersion(std::string_view versionText, int abTestId);
    // Reports an invalid version text and gives the number used instead.
    static int InvalidAppVersion();

    // -1 until computed.
    static int& appVersion();
};

}  // namespace Velto
