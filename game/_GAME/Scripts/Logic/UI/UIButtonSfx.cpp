/*
 * Plays a sound when the button is pressed: its own override if set, and only otherwise the click
 * from FactoryAudio.
 */
#include "_GAME/Scripts/Logic/UI/UIButtonSfx.h"

#include "Vantel/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_GAME/Scripts/Factory/FactoryAudio.h"

namespace Game {
inline namespace OnVantel {

void UIButtonSfx::onPointerDown(engine::PointerEventData&) {
    Vantel::AudioManager::Play(_sfxOverride ? _sfxOverride : FactoryAudio::uiButtonClick());
}

}  // namespace OnVantel
}  // namespace Game
