#pragma once
// The puzzle's haptics: a tick when a piece is picked up, a soft knock when it lands on the board.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"

namespace Game::RoomSort {

class Vibration : public engine::Component {
public:
    // Played instead of the richer presets on devices without them.
    engine::HapticPreset _fallback = engine::HapticPreset::LightImpact;
    engine::HapticPreset _selectBlock = engine::HapticPreset::Selection;
    engine::HapticPreset _blockDropOnGrid = engine::HapticPreset::SoftImpact;

protected:
    void awake() override;
    void start() override { engine::Haptics::setFallbackPreset(_fallback); }
    void onDestroy() override;

private:
    void StaticBus_TouchOnBlock(EventTouchOnBlock&) { engine::Haptics::play(_selectBlock); }
    void StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&) { engine::Haptics::play(_blockDropOnGrid); }
};

}  // namespace Game::RoomSort
