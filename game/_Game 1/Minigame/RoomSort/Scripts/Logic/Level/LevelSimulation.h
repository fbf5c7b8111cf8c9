#pragma once
// The level pre-layout: frames the camera on the tallest stage, with its tray laid out without
// views, before the first stage is built.

#include <memory>
#include <span>
#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockSimulation.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelComponent.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"

namespace Game::RoomSort {

class LevelSimulation : public LevelComponent {
public:
    // Prepares every stage and posts EventCameraFitBounds for the tallest one (0 s, OutSine);
    // throws std::logic_error for a level without stages.
    void StartSimulate(std::span<const std::unique_ptr<LevelMaster>> stages);

    const engine::Bounds& levelBounds() const { return _levelBounds; }
    const engine::Bounds& gridBounds() const { return _gridBounds; }
    const engine::Bounds& blockBounds() const { return _blockBounds; }
    const LevelMaster* targetStage() const { return _targetStage; }
    const std::vector<BlockSimulation>& simulations() const { return _simulations; }

    engine::Vec2 _origin;

private:
    std::vector<LevelMaster*> _stages;
    LevelMaster* _targetStage = nullptr;
    engine::Bounds _gridBounds;
    engine::Bounds _blockBounds;
    engine::Bounds _levelBounds;
    std::vector<BlockSimulation> _simulations;
};

}  // namespace Game::RoomSort
