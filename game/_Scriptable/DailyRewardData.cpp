/*
 * Fills the calendar from JSON, resolving each day's prop and dress names on the way.
 */
#include "_Scriptable/DailyRewardData.h"

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

void from_json(const nlohmann::json& j, DataInDay& day) {
    day.type = records::field(j, "type", RewardType::Gem);
    day.gem = records::field(j, "gem", 0);
    // Prop and dress are read whatever the type is; IsProp and IsDress look at the type alone, not
    // at these.
    day.prop = records::templateNamed(records::member(j, "prop"), "DailyRewardData");
    day.dress = records::costumeNamed(records::member(j, "dress"), "DailyRewardData");
}

void from_json(const nlohmann::json& j, DailyRewardData& data) {
    data.dataInDays = records::field<std::vector<DataInDay>>(j, "dataInDays");
}
