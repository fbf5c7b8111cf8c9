#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"

#include "Vantel/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_GAME/Scripts/Factory/FactoryAudio.h"
#include "engine/haptics/haptics.h"

namespace Game {

void UIPopupFx::start() {
    _popup = getComponent<Vantel::Popup>();
    if (!_popup) throw engine::NullReferenceError("UIPopupFx on " + name() + " has no popup");
    Vantel::AudioManager::Play(FactoryAudio::uiPopupAppear());
    engine::Haptics::play(engine::HapticPreset::MediumImpact);
    // Not tied to this object, which is already marked dead when its destroyed popup ends closing.
    _closeEndListener = _popup->onCloseEnd().add([] { engine::Haptics::play(engine::HapticPreset::MediumImpact); });
}

void UIPopupFx::onDestroy() {
    if (_closeEndListener && _popup) _popup->onCloseEnd().remove(_closeEndListener);
    _closeEndListener = 0;
}

}  // namespace Game
