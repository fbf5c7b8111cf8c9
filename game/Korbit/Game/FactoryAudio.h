#pragma once
// The mini-game template's interface sound: the button click (Korbit build). Its asset lives in
// "ScriptableObjectSingletons/Korbit", beside the shared layer's asset of the same full name.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"

namespace Game {
inline namespace OnKorbit {

class FactoryAudio : public Korbit::ScriptableObjectSingleton<FactoryAudio> {
public:
    static std::string_view FullName() { return "Game.FactoryAudio"; }
    static std::string_view AssetFolder() { return "Korbit"; }

    // Null when the asset leaves the sound out; throws engine::NullReferenceError when the asset is missing.
    static std::shared_ptr<const Korbit::AudioConfig> uiButtonClick() { return asset()._uiButtonClick; }

    // Sound settings written inline in the asset.
    std::shared_ptr<const Korbit::AudioConfig> _uiButtonClick;

    friend void from_json(const nlohmann::json& j, FactoryAudio& f) {
        f._uiButtonClick = framework::ReadAudioConfig<framework::KorbitBuild>(j, "_uiButtonClick");
    }
};

}  // namespace OnKorbit
}  // namespace Game
