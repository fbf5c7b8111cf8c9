#pragma once
// The shared layer's interface sounds: the button click and the popup appearing.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Vantel/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "Vantel/Runtime/Utilities/AudioManager/AudioConfig.h"

namespace Game {
inline namespace OnVantel {

class FactoryAudio : public Vantel::ScriptableObjectSingleton<FactoryAudio> {
public:
    static std::string_view FullName() { return "Game.FactoryAudio"; }

    // Null when the asset leaves the sound out; throw engine::NullReferenceError when the asset is missing.
    static std::shared_ptr<const Vantel::AudioConfig> uiButtonClick() { return asset()._uiButtonClick; }
    static std::shared_ptr<const Vantel::AudioConfig> uiPopupAppear() { return asset()._uiPopupAppear; }

    // Sound settings written inline in the asset.
    std::shared_ptr<const Vantel::AudioConfig> _uiButtonClick;
    std::shared_ptr<const Vantel::AudioConfig> _uiPopupAppear;

    friend void from_json(const nlohmann::json& j, FactoryAudio& f) {
        f._uiButtonClick = framework::ReadAudioConfig<framework::VantelBuild>(j, "_uiButtonClick");
        f._uiPopupAppear = framework::ReadAudioConfig<framework::VantelBuild>(j, "_uiPopupAppear");
    }
};

}  // namespace OnVantel
}  // namespace Game
