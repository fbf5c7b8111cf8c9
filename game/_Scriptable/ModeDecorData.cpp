/*
 * Reads a price list, then stamps each row with its index and the asset's class.
 */
#include "_Scriptable/ModeDecorData.h"

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

void ModeDecorData::OnValidate() {
    for (std::size_t i = 0; i < datas.size(); ++i) {
        datas[i].id = static_cast<int>(i);
        datas[i].type = type;
    }
}

void from_json(const nlohmann::json& j, ModeDecorData& data) {
    data.type = records::field(j, "type", Zet::PropClass::Tile);
    data.datas = records::field<std::vector<Zet::ItemData>>(j, "datas");
    // Must come last, as it needs both the final type and the filled rows.
    data.OnValidate();
}
