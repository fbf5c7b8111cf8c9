#include "_Game 1/Scripts/Logic/Audio/GameBGM.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"

namespace Game {

void GameBGM::awake() { Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &GameBGM::StaticBus_HomeReturn); }

void GameBGM::onDestroy() {
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &GameBGM::StaticBus_HomeReturn);
    // Leaving the scene must not leave the loop playing on the manager's persistent player.
    StopBGM();
}

void GameBGM::PlayBGM(const std::shared_ptr<const Korbit::AudioConfig>& config) {
    if (_asBGM) _asBGM.Stop();
    _asBGM = config ? Korbit::AudioManager::Play(config, true) : Korbit::AudioPlayHandle();
}

void GameBGM::StopBGM() {
    _asBGM.Stop();
    _asBGM = nullptr;
}

void GameBGM::StaticBus_HomeReturn(EventHomeReturn&) { StopBGM(); }

}  // namespace Game
