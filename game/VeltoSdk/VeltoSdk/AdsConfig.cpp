/*
 * Converts the ad timing record to and from JSON using keys that match the field names. Reading
 * tolerates missing keys but not unusable types, and writing emits every field, so a new field has
 * to be added to both functions.
 */
#include "VeltoSdk/VeltoSdk/AdsConfig.h"

#include <nlohmann/json.hpp>

namespace Velto {
namespace {

// A null value is treated like an absent key and leaves the field alone, while a value that cannot
// convert, such as text for a number, throws from get_to.
template <class T>
void readIfPresent(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

void from_json(const nlohmann::json& j, AdsConfig& c) {
    // Without this check an array or bare number would pass unnoticed, because find on a
    // non-object matches nothing and the defaults would stand.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "AdsConfig must be a JSON object", &j);
    readIfPresent(j, "timeStartToShowBanner", c.timeStartToShowBanner);
    readIfPresent(j, "timeStartToShowMREC", c.timeStartToShowMREC);
    readIfPresent(j, "timeStartToShowAppOpen", c.timeStartToShowAppOpen);
    readIfPresent(j, "levelStartToShowBanner", c.levelStartToShowBanner);
    readIfPresent(j, "levelStartToShowAppOpen", c.levelStartToShowAppOpen);
    readIfPresent(j, "showAppOpenFirst", c.showAppOpenFirst);
    readIfPresent(j, "levelStartToShowInterstitial", c.levelStartToShowInterstitial);
    // The list is taken at whatever length it has: [30] leaves one entry, so readers cannot count
    // on the default two.
    readIfPresent(j, "listTimeBetweenShowInterstitial", c.listTimeBetweenShowInterstitial);
    readIfPresent(j, "listTimeStartToShowInterstitial", c.listTimeStartToShowInterstitial);
}

void to_json(nlohmann::json& j, const AdsConfig& c) {
    j = nlohmann::json{{"timeStartToShowBanner", c.timeStartToShowBanner},
                       {"timeStartToShowMREC", c.timeStartToShowMREC},
                       {"timeStartToShowAppOpen", c.timeStartToShowAppOpen},
                       {"levelStartToShowBanner", c.levelStartToShowBanner},
                       {"levelStartToShowAppOpen", c.levelStartToShowAppOpen},
                       {"showAppOpenFirst", c.showAppOpenFirst},
                       {"levelStartToShowInterstitial", c.levelStartToShowInterstitial},
                       {"listTimeBetweenShowInterstitial", c.listTimeBetweenShowInterstitial},
                       {"listTimeStartToShowInterstitial", c.listTimeStartToShowInterstitial}};
}

}  // namespace Velto
