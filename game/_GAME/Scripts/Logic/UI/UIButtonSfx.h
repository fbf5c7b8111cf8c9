#pragma once
// Plays the click sound when a pointer presses its object (Vantel build).

#include <memory>

#include "Vantel/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "_GAME/Scripts/Factory/FactoryAudio.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfxOf.h"

namespace Game {
inline namespace OnVantel {

class UIButtonSfx : public UIButtonSfxOf<framework::VantelBuild, FactoryAudio> {
public:
    // Played instead of FactoryAudio.uiButtonClick when set.
    std::shared_ptr<const Vantel::AudioConfig> _sfxOverride;

protected:
    const std::shared_ptr<const Vantel::AudioConfig>& ownSound() const override { return _sfxOverride; }
};

}  // namespace OnVantel
}  // namespace Game
