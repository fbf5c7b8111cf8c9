#pragma once
// The shared layer's tunable values.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Vantel/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"

namespace Game {

class FactoryConfig : public Vantel::ScriptableObjectSingleton<FactoryConfig> {
public:
    static std::string_view FullName() { return "Game.FactoryConfig"; }

    // Seconds the ad-break popup shows before its interstitial; throws engine::NullReferenceError
    // when the asset is missing.
    static float adsBreakDuration() { return asset()._adsBreakDuration; }

    float _adsBreakDuration = 1.5f;

    friend void from_json(const nlohmann::json& j, FactoryConfig& f);
};

}  // namespace Game
