/*
 * Looks up costume entries in the shared block, and saves them together with the applied price
 * version.
 */
#include "_GAME/Scripts/Data/DataCostume.h"

namespace Game {

// operator[] inserts what it does not find, so even a GetPrice call for an unknown skin adds an
// entry that to_json will write.
CostumeData& DataCostume::Get(const std::string& skin) { return instance()._datas[skin]; }

const CostumePrice& DataCostume::GetPrice(const std::string& skin) { return Get(skin).price(); }

Vantel::LValue<int>& DataCostume::versionLocal() { return *instance()._versionLocal; }

void DataCostume::Init() {
    DataBlock::Init();
    framework::EnsureValue(_versionLocal, -1);
}

void to_json(nlohmann::json& j, const DataCostume& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_datas", d._datas);
    framework::WriteField(j, "_versionLocal", d._versionLocal);
}

void from_json(const nlohmann::json& j, DataCostume& d) {
    framework::ReadField(j, "_datas", d._datas);
    framework::ReadField(j, "_versionLocal", d._versionLocal);
}

}  // namespace Game
