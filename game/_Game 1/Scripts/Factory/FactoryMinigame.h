#pragma once
// The host's menu entries, in menu order.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "_Game 1/Scripts/Factory/MinigameConfig.h"

namespace Game {

class FactoryMinigame : public Korbit::SerializedScriptableObjectSingleton<FactoryMinigame> {
public:
    static std::string_view FullName() { return "Game.FactoryMinigame"; }

    // Throws engine::NullReferenceError when the asset is missing.
    static const std::vector<std::shared_ptr<const MinigameConfig>>& Configs() { return asset()._configs; }

    // Read from the resource paths of the entries' assets; an entry that cannot be read is left out.
    std::vector<std::shared_ptr<const MinigameConfig>> _configs;

    friend void from_json(const nlohmann::json& j, FactoryMinigame& f);
};

}  // namespace Game
