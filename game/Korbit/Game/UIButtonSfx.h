#pragma once
// Plays the click sound when a pointer presses its object (Korbit build).

#include <memory>

#include "Korbit/Game/FactoryAudio.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfxOf.h"

namespace Game {
inline namespace OnKorbit {

class UIButtonSfx : public UIButtonSfxOf<framework::KorbitBuild, FactoryAudio> {
public:
    // Played instead of FactoryAudio.uiButtonClick when set.
    std::shared_ptr<const Korbit::AudioConfig> _sfxOnClick;

protected:
    const std::shared_ptr<const Korbit::AudioConfig>& ownSound() const override { return _sfxOnClick; }
};

}  // namespace OnKorbit
}  // namespace Game
