/*
 * Rebuilds each reel's list from the names in its record, keeping their order; a name listed twice
 * is added twice.
 */
#include "_Scriptable/LootboxData.h"

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

void from_json(const nlohmann::json& j, LootboxData& data) {
    // Clearing first means that a record without a props array gives an empty list, not the
    // earlier contents.
    data.props.clear();
    if (auto it = j.find("props"); it != j.end() && it->is_array())
        for (const auto& name : *it)
            if (auto prop = records::templateNamed(name, "LootboxData")) data.props.push_back(std::move(prop));
}

void from_json(const nlohmann::json& j, DressLootboxData& data) {
    data.costumes.clear();
    if (auto it = j.find("costumes"); it != j.end() && it->is_array())
        for (const auto& name : *it)
            if (Game::Costume* costume = records::costumeNamed(name, "DressLootboxData")) data.costumes.push_back(costume);
}
