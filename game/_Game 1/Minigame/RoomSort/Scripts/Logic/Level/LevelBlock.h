#pragma once
// The tray: the stage's pieces in rows under the board, and their bounds.

#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelComponent.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "engine/core/template.h"

namespace Game::RoomSort {

class Block;

class LevelBlock : public LevelComponent {
public:
    // One piece per room under the stage root, laid out, positions cached, bounds computed.
    void CreateBlock(LevelMaster& level);
    void TrySortPositions();
    // The union of the pieces' bounds; throws std::logic_error for a tray without pieces.
    void TryCaculateBounds();
    Block* TryGetBlockByID(int id) const;
    // Every piece moves onto its room's wrapper; nothing is written to the occupancy copy.
    void SimulateCompleteStage();

    const std::vector<Block*>& blocks() const { return _blocks; }
    const engine::Bounds& blockBounds() const { return _blockBounds; }
    float offsetToGrid() const { return _offsetToGrid; }
    float spacing() const { return _spacing; }
    bool Contains(const Block* piece) const;
    // Drops the pieces of a stage whose root is going away.
    void Forget() { _blocks.clear(); }

    engine::TemplateRef _blockPrefab;
    float _offsetToGrid = 2.0f;
    float _spacing = 0.75f;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_StageFitView(EventLevelStageFitView&) { TryCaculateBounds(); }

    std::vector<Block*> _blocks;
    engine::Bounds _blockBounds;
};

}  // namespace Game::RoomSort
