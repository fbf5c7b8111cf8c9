/*
 * Gives the three ad skip switches a false default and carries them to and from JSON under their
 * own field names.
 */
#include "_GAME/Scripts/Data/DataAds.h"

#include <nlohmann/json.hpp>

namespace Game {

void DataAds::Init() {
    DataBlock::Init();
    // All three need a value here because the getters dereference the optionals without a check.
    framework::EnsureValue(_rewardSkip, false);
    framework::EnsureValue(_interSkip, false);
    framework::EnsureValue(_bannerSkip, false);
}

void to_json(nlohmann::json& j, const DataAds& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_rewardSkip", d._rewardSkip);
    framework::WriteField(j, "_interSkip", d._interSkip);
    framework::WriteField(j, "_bannerSkip", d._bannerSkip);
}

void from_json(const nlohmann::json& j, DataAds& d) {
    framework::ReadField(j, "_rewardSkip", d._rewardSkip);
    framework::ReadField(j, "_interSkip", d._interSkip);
    framework::ReadField(j, "_bannerSkip", d._bannerSkip);
}

}  // namespace Game
