#pragma once
// A room view: a tray piece (the room's cells as a draggable object with a collider and a label)
// or a board wrapper (an invisible group of the board's cells over the room's solution area).

#include <memory>
#include <unordered_map>
#include <vector>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "engine/core/template.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace Game {
class BlockSizeFitter;
class BlockSortingOrder;
}  // namespace Game

namespace Game::RoomSort {

class BlockCell;

class Block : public Korbit::MonoCached {
public:
    // The piece being held, or none; reads none once that piece is destroyed.
    static engine::Handle<Block>& Selected();

    // A tray piece of the room: its cells, label and collider.
    void Init(BlockMaster* room);
    // A board wrapper over the given board cells: centred on them, hidden, without a collider.
    void InitAsWrapper(BlockMaster* room, std::vector<BlockCell*> views);
    void CreateCell();
    // The corner cells' box grown by the settings' boundsExpand; also places the label.
    engine::Bounds GetBounds();
    void UpdateRoomName(const engine::Bounds& box);
    // Re-centres the cells on the piece's position, after the tray has moved it.
    void TrySortCells();
    // Moves the piece so its top-left point lies on the board cell's centre.
    void SnapTo(const BlockCell& view);
    // Keeps the occupancy cells this piece wrote (owned by occupancy) and posts EventBlockSimulated.
    void Simulate(std::vector<BlockCellMaster*> cells, std::shared_ptr<LevelMaster> occupancy);
    // Empties the occupancy cells this piece wrote.
    void Unsimulate();
    // Back to the tray position.
    void Restore();
    // (smallest I, smallest J) of the room.
    Coordinate OriginCoord();
    BlockCell* TryGetCellByCoord(Coordinate coordinate) const;
    bool TryGetCellByCoord(Coordinate coordinate, BlockCell*& view) const;

    bool IsSimulated() const { return !_simulatedCells.empty(); }
    engine::Vec3 center() const;
    // The centre of the top-left corner of the piece's span, whether or not it has a cell there.
    engine::Vec3 TopLeftPos() const;
    engine::Vec3 cachedStart() const { return _cachedStart; }
    engine::Vec2 size() const;
    BlockCell* cellMin() const { return _cellMin; }
    BlockCell* cellMax() const { return _cellMax; }
    const std::vector<BlockCell*>& cells() const { return _cells; }
    BlockSizeFitter* sizeFitter();
    BlockSortingOrder* sortingOrder();
    BlockMaster* master() const { return _block; }
    bool isGrid() const { return _isGrid; }
    bool isForceHighlight() const { return _isForceHighlight; }
    const engine::Tween& tweenScale() const { return _tweenScale; }
    // Each cell's offset from the origin coordinate, in cell order (the board's drop check).
    const std::vector<Coordinate>& cellOffsets() const { return _cellOffsets; }

    engine::Handle<engine::Transform> _root;
    engine::Handle<engine::Transform> _textTransform;
    engine::Handle<engine::Text> _textName;
    engine::TemplateRef _cellPrefab;
    float _scaleDuration = 0.5f;
    float _scaleUp = 1.2f;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_CachePosition(EventBlockUpdatePosition&) { CachePosition(); }
    void StaticBus_StageFitView(EventLevelStageFitView&) { CachePosition(); }
    void StaticBus_BlockHighlight(EventBlockHighlight& e);
    void StaticBus_TouchOnBlock(EventTouchOnBlock& e);
    void StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&);
    void CachePosition();
    void StopPulse();
    bool SameRoom(const Block* other) const;
    BlockCell* MakeCell(BlockCellMaster* record, const std::string& name);
    BlockCell* MakePlaceholder(int i, int j);
    void FindCorners(bool useOwnCells);

    BlockMaster* _block = nullptr;
    engine::Handle<BlockSizeFitter> _sizeFitter;
    engine::Handle<BlockSortingOrder> _sortingOrder;
    std::vector<BlockCell*> _cells;
    std::unordered_map<Coordinate, BlockCell*> _cellByCoord;
    std::vector<Coordinate> _cellOffsets;
    std::vector<std::unique_ptr<BlockCellMaster>> _placeholderRecords;
    bool _isGrid = false;
    bool _isForceHighlight = false;
    BlockCell* _cellMin = nullptr;
    BlockCell* _cellMax = nullptr;
    Coordinate _originCoord;
    engine::Vec3 _cachedStart;
    std::vector<BlockCellMaster*> _simulatedCells;
    std::shared_ptr<LevelMaster> _simulatedIn;
    engine::Tween _tweenScale;
};

}  // namespace Game::RoomSort
