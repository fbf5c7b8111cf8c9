#pragma once
// Plays the click sound when a pointer presses its object.

#include <memory>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "Vantel/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "engine/input/pointer.h"

namespace Game {
inline namespace OnVantel {

class UIButtonSfx : public Vantel::MonoCached, public engine::PointerDownHandler {
public:
    // Played instead of FactoryAudio.uiButtonClick when set.
    std::shared_ptr<const Vantel::AudioConfig> _sfxOverride;

    void onPointerDown(engine::PointerEventData& e) override;
};

}  // namespace OnVantel
}  // namespace Game
