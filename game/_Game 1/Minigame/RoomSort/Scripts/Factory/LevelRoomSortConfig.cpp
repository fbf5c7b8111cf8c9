/*
 * Turns a level's JSON into its ordered list of loaded stage texts; an absent or null list leaves
 * the level with no stages.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/LevelRoomSortConfig.h"

#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>

namespace Game {

void from_json(const nlohmann::json& j, LevelRoomSortConfig& config) {
    config.Stages.clear();
    auto it = j.find("Stages");
    if (it == j.end() || it->is_null()) return;
    for (const auto& path : *it) {
        const auto& name = path.get_ref<const std::string&>();
        auto stage = engine::Resources::loadText(name);
        // Stages loaded before the throw stay in config.
        if (!stage) throw std::runtime_error("no stage text at \"" + name + "\"");
        config.Stages.push_back(std::move(stage));
    }
}

}  // namespace Game
