#pragma once
// One entry of the host's menu: its id, name, menu icon and the template of the mini-game.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace Game {

class MinigameConfig : public engine::Asset {
public:
    int ID = 0;
    std::string Name;
    engine::SpritePtr SprIcon;
    // Null when the asset names no registered template (logged with the entry's name).
    engine::TemplateRef Prefab;

    // "SprIcon" is {"name", "width", "height"}; "Prefab" the name of a registered template.
    friend void from_json(const nlohmann::json& j, MinigameConfig& c);
};

}  // namespace Game
