#pragma once
// One puzzle level: its stage texts, played in list order.

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/resources.h"

namespace Game {

class LevelRoomSortConfig : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::TextAsset>> Stages;

    // "Stages" lists resource paths of text assets; a path that finds none makes the level unreadable.
    friend void from_json(const nlohmann::json& j, LevelRoomSortConfig& config);
};

}  // namespace Game
