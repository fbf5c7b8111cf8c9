#pragma once
// The login calendar's day table: what each of the seven days gives.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "_Scripts/Data/Enums.h"
#include "engine/core/template.h"
#include "engine/resources/resources.h"

namespace Game {
class Costume;
}

// One calendar day. Templates and costumes are named in the asset and resolved when it is read.
struct DataInDay {
    bool IsGem() const { return type == RewardType::Gem || type == RewardType::All; }
    bool IsProp() const { return type == RewardType::Prop || type == RewardType::All; }
    bool IsDress() const { return type == RewardType::Dress || type == RewardType::All; }

    RewardType type = RewardType::Gem;
    int gem = 0;
    // A decor prop template (it carries a Props component).
    engine::TemplateRef prop;
    // A catalogue costume; catalogue costumes live for the run.
    Game::Costume* dress = nullptr;
};

class DailyRewardData : public engine::Asset {
public:
    std::vector<DataInDay> dataInDays;
};

void from_json(const nlohmann::json& j, DataInDay& day);
void from_json(const nlohmann::json& j, DailyRewardData& data);
