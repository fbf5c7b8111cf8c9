/*
 * Connects the popup's show and hide phases to sound, particles and a scale pulse. The bus calls
 * Show and Hide, the base's OnShowComplete and OnStartHide events then lead to ShowComplete and
 * StartHide, and the two buttons post their choice before closing the popup.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/LevelClean.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/tween/transform_tweens.h"

namespace Game::RoomSort {

void LevelClean::awake() {
    OnShowComplete.add(this, [this] { ShowComplete(); });
    OnStartHide.add(this, [this] { StartHide(); });
    if (auto* next = _btnNext.get()) next->onClick.add(this, [this] { ButtonNext_OnClick(); });
    if (auto* again = _btnTryagain.get()) again->onClick.add(this, [this] { ButtonTryagain_OnClick(); });
    Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &LevelClean::StaticBus_LevelComplete);
    Korbit::StaticBus<EventLevelLoadStart>::Subscribe(this, &LevelClean::StaticBus_LevelLoadStart);
}

void LevelClean::onDestroy() {
    // Stops the pulse first, so it cannot go on scaling the popup root during teardown.
    _tween.kill();
    Game::UIPopupFade::onDestroy();
    Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &LevelClean::StaticBus_LevelComplete);
    Korbit::StaticBus<EventLevelLoadStart>::Unsubscribe(this, &LevelClean::StaticBus_LevelLoadStart);
}

void LevelClean::ButtonNext_OnClick() {
    Korbit::StaticBus<EventLevelNext>::Post();
    // A load start also calls Hide, so one click may reach Hide twice.
    Hide();
}

void LevelClean::ButtonTryagain_OnClick() {
    Korbit::StaticBus<EventLevelWinReplay>::Post();
    Hide();
}

void LevelClean::ShowComplete() {
    Korbit::StaticBus<EventAudioLevelComplete>::Post();
    _tween.kill();
    if (auto* root = _popupRoot.get()) {
        // Back to full size first, since a pulse killed halfway would leave the root smaller.
        root->setLocalScale({1, 1, 1});
        _tween = engine::tweens::scale(root, _scaleDown, _scaleDuration)
                     .setEase(engine::Ease::Linear)
                     .setLoops(2, engine::LoopType::Yoyo)
                     .setTarget(gameObject());
    }
    if (auto* particles = _particleRoot.get()) particles->setActive(true);
}

void LevelClean::StartHide() {
    // Runs when hiding begins, so the particles do not stay on during the fade.
    if (auto* particles = _particleRoot.get()) particles->setActive(false);
}

}  // namespace Game::RoomSort
