/*
 * Plays the puzzle's sounds in answer to bus events. Three handlers simply play their clip, while
 * dragging and touch-up share one flag that lets the first drag event through and holds back the
 * rest until the touch ends.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Audio/GameAudio.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"

namespace Game::RoomSort {

void GameAudio::awake() {
    Korbit::StaticBus<EventAudioLevelStageComplete>::Subscribe(this, &GameAudio::StaticBus_AudioLevelStageComplete);
    Korbit::StaticBus<EventAudioLevelComplete>::Subscribe(this, &GameAudio::StaticBus_AudioLevelComplete);
    Korbit::StaticBus<EventBlockDropOnGrid>::Subscribe(this, &GameAudio::StaticBus_BlockDropOnGrid);
    Korbit::StaticBus<EventBlockDragging>::Subscribe(this, &GameAudio::StaticBus_BlockDragging);
    Korbit::StaticBus<Game::EventTouchUp>::Subscribe(this, &GameAudio::StaticBus_TouchUp);
}

// Mirrors awake line by line; a subscription added there needs its removal here, because the bus
// was given a pointer to this object.
void GameAudio::onDestroy() {
    Korbit::StaticBus<EventAudioLevelStageComplete>::Unsubscribe(this, &GameAudio::StaticBus_AudioLevelStageComplete);
    Korbit::StaticBus<EventAudioLevelComplete>::Unsubscribe(this, &GameAudio::StaticBus_AudioLevelComplete);
    Korbit::StaticBus<EventBlockDropOnGrid>::Unsubscribe(this, &GameAudio::StaticBus_BlockDropOnGrid);
    Korbit::StaticBus<EventBlockDragging>::Unsubscribe(this, &GameAudio::StaticBus_BlockDragging);
    Korbit::StaticBus<Game::EventTouchUp>::Unsubscribe(this, &GameAudio::StaticBus_TouchUp);
}

void GameAudio::StaticBus_AudioLevelStageComplete(EventAudioLevelStageComplete&) { Korbit::AudioManager::Play(_sfxStageComplete); }
void GameAudio::StaticBus_AudioLevelComplete(EventAudioLevelComplete&) { Korbit::AudioManager::Play(_sfxLevelComplete); }
void GameAudio::StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&) { Korbit::AudioManager::Play(_sfxRoomDrop); }

void GameAudio::StaticBus_BlockDragging(EventBlockDragging&) {
    // If five drag events arrive before the finger lifts, the first plays the sound and the other
    // four return here.
    if (_playRoomTakeUp) return;
    _playRoomTakeUp = true;
    Korbit::AudioManager::Play(_sfxRoomTakeUp);
}

// Re-arms the pick-up sound for the next drag.
void GameAudio::StaticBus_TouchUp(Game::EventTouchUp&) { _playRoomTakeUp = false; }

}  // namespace Game::RoomSort
