/*
 * Loads the menu entries from a list of resource paths, keeping their order; a non-string item is
 * skipped silently, a failed load is logged.
 */
#include "_Game 1/Scripts/Factory/FactoryMinigame.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Game {

void from_json(const nlohmann::json& j, FactoryMinigame& f) {
    // Cleared before the checks, so a missing or malformed list leaves no old entries.
    f._configs.clear();
    auto it = j.find("_configs");
    if (it == j.end() || !it->is_array()) return;
    for (const auto& path : *it) {
        if (!path.is_string()) continue;
        if (auto config = engine::Resources::load<MinigameConfig>(path.get<std::string>())) f._configs.push_back(config);
        else engine::Log::error("FactoryMinigame: no mini-game asset at " + path.get<std::string>());
    }
}

}  // namespace Game
