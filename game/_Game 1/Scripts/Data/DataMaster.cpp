/*
 * Reads, completes and writes the four switches, which are absent until a saved field or Init
 * supplies them.
 */
#include "_Game 1/Scripts/Data/DataMaster.h"

namespace Game {

void DataMaster::Init() {
    DataBlock::Init();
    // Fills a switch that the saved data lacked, so the accessors in the header can dereference
    // it; a value already read is kept.
    framework::EnsureValue(_adsRewardSkip, false);
    framework::EnsureValue(_adsInterSkip, false);
    framework::EnsureValue(_adsBannerSkip, false);
    framework::EnsureValue(_uiHidden, false);
}

void to_json(nlohmann::json& j, const DataMaster& d) {
    j = nlohmann::json::object();
    // These names are the keys in saved data and must match those in from_json, or a saved switch
    // falls back to false.
    framework::WriteField(j, "_adsRewardSkip", d._adsRewardSkip);
    framework::WriteField(j, "_adsInterSkip", d._adsInterSkip);
    framework::WriteField(j, "_adsBannerSkip", d._adsBannerSkip);
    framework::WriteField(j, "_uiHidden", d._uiHidden);
}

void from_json(const nlohmann::json& j, DataMaster& d) {
    framework::ReadField(j, "_adsRewardSkip", d._adsRewardSkip);
    framework::ReadField(j, "_adsInterSkip", d._adsInterSkip);
    framework::ReadField(j, "_adsBannerSkip", d._adsBannerSkip);
    framework::ReadField(j, "_uiHidden", d._uiHidden);
}

}  // namespace Game
