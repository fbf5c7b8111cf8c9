#pragma once
// The puzzle's sound effects: stage and level complete, a piece picked up (once per drag) and
// dropped on the board.

#include <memory>

#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"

namespace Game::RoomSort {

class GameAudio : public engine::Component {
public:
    // A missing configuration plays nothing.
    std::shared_ptr<const Korbit::AudioConfig> _sfxLevelComplete;
    std::shared_ptr<const Korbit::AudioConfig> _sfxStageComplete;
    std::shared_ptr<const Korbit::AudioConfig> _sfxRoomTakeUp;
    std::shared_ptr<const Korbit::AudioConfig> _sfxRoomDrop;
    // Set by the first drag step, cleared when the finger lifts.
    bool _playRoomTakeUp = false;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_AudioLevelStageComplete(EventAudioLevelStageComplete&);
    void StaticBus_AudioLevelComplete(EventAudioLevelComplete&);
    void StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&);
    void StaticBus_BlockDragging(EventBlockDragging&);
    void StaticBus_TouchUp(Game::EventTouchUp&);
};

}  // namespace Game::RoomSort
