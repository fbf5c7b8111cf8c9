#pragma once
// The board of the current stage: its cell views, the wrappers over each room's solution cells and
// the occupancy copy; decides every frame where a held piece would land, and places it on release.

#include <memory>
#include <utility>
#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCellDict.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockDict.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Direction.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelComponent.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/template.h"

namespace Game::RoomSort {

class Block;
class BlockCell;
class TouchManager;

class LevelGrid : public LevelComponent {
public:
    // Builds the board of a stage under the current stage root.
    void CreateGrid(LevelMaster& level);
    // The board bounds from the stage root's current position (also sets the origin).
    engine::Bounds GetBounds();
    void Clean();
    Coordinate GetClosestCellIndex(engine::Vec3 point) const;
    BlockCell* FindClosestCell(engine::Vec3 point) const;
    // The per-frame check while a piece is held: target, highlight and door events.
    void CheckDropable(Block& piece);
    // The release: onto the target, or back to the tray.
    void OnTouchUp(Block* piece);
    Block* TryGetBlockByID(int id) const { return _blockDict.Get(id); }

    bool IsMatching(Coordinate c, const BlockCellMaster& p);
    bool IsBlockAvaiable(Block& wrapper, Block& piece);
    bool IsCellEmpty(Coordinate c) const;
    bool CheckDoorInside(Coordinate c, const BlockCellMaster& p, Direction side);
    bool CheckDoorOutside(Coordinate c, const BlockCellMaster& p, Direction side);
    void TryFindValidCell(Block& piece, BlockCell* anchor);
    void CheckDropable(Block& piece, BlockCell* anchor);
    void HighlightSnapbleBlock(Block& wrapper, Block& piece);
    void SetHighlight(bool on);
    void TrySimulate(Block& piece);
    void CleanOnTouchUp();

    const engine::Bounds& gridBounds() const { return _gridBounds; }
    engine::Vec3 origin() const { return {_gridOrigin.x, _gridOrigin.y, 0}; }
    bool IsSimulable() const { return !_validCells.empty() && _closestCell; }
    BlockCell* closestCell() const { return _closestCell.get(); }
    const std::vector<BlockCell*>& validCells() const { return _validCells; }
    // Piece cell view to board cell view of the current target, in the piece's cell order.
    const std::vector<std::pair<BlockCell*, BlockCell*>>& cellMappings() const { return _cellMappings; }
    const BlockCellDict& cellDict() const { return _cellDict; }
    const BlockDict& blockDict() const { return _blockDict; }
    LevelMaster* cloneMaster() const { return _cloneMaster.get(); }
    engine::GameObject* gridHolder() const { return _gridHolder.get(); }
    bool isChecking() const { return _isChecking; }

    engine::Handle<TouchManager> _touchManager;
    engine::TemplateRef _gridCellPrefab;
    float _dragOffset = 2.0f;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_StageFitView(EventLevelStageFitView&) { GetBounds(); }
    // The board view at (i, j), holes included; null outside the plan.
    BlockCell* ViewAt(int i, int j) const;
    BlockCell* ViewAt(Coordinate c) const { return ViewAt(c.I, c.J); }
    // Fits every piece cell with the anchor at a; fills the new target. False at the first misfit.
    bool FitAt(Block& piece, Coordinate a);
    void Target(std::vector<BlockCell*> cells);

    engine::Vec2 _gridOrigin;
    engine::Handle<engine::GameObject> _gridHolder;
    engine::Handle<BlockCell> _closestCell;
    std::vector<BlockCell*> _validCells;
    BlockCellDict _cellDict;
    // Board views row by row, for the per-frame check.
    std::vector<BlockCell*> _cellViews;
    int _rows = 0;
    int _columns = 0;
    BlockDict _blockDict;
    std::vector<std::pair<BlockCell*, BlockCell*>> _cellMappings;
    std::vector<BlockCell*> _nextCells;
    std::vector<std::pair<BlockCell*, BlockCell*>> _nextMappings;
    engine::Handle<Block> _snapbleBlock;
    engine::Bounds _gridBounds;
    bool _isChecking = false;
    std::shared_ptr<LevelMaster> _cloneMaster;
};

}  // namespace Game::RoomSort
