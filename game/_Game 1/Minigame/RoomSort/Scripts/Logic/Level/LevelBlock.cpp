/*
 * Creates a stage's pieces from its rooms and arranges them in packed rows below the board. The
 * board's bounds set both the row width and the starting point, so the grid has to be built before
 * the tray is laid out. Tray bounds are derived from the placed pieces and computed again whenever
 * the stage is fitted to the view.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"

#include <algorithm>
#include <stdexcept>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockPacker.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

void LevelBlock::awake() { Korbit::StaticBus<EventLevelStageFitView>::Subscribe(this, &LevelBlock::StaticBus_StageFitView); }

void LevelBlock::onDestroy() { Korbit::StaticBus<EventLevelStageFitView>::Unsubscribe(this, &LevelBlock::StaticBus_StageFitView); }

void LevelBlock::CreateBlock(LevelMaster& level) {
    _blocks.clear();
    engine::GameObject* stageRoot = levelManager() ? levelManager()->goStage() : nullptr;
    for (const auto& room : level.Blocks) {
        // Without a stage root the piece is created with no parent.
        engine::GameObject* go = _blockPrefab->instantiate(stageRoot ? stageRoot->transform() : nullptr);
        go->setName("Block-" + std::to_string(room->ID));
        auto* piece = go->getComponent<Block>();
        if (!piece) throw engine::NullReferenceError("The piece template has no block");
        piece->Init(room.get());
        _blocks.push_back(piece);
    }
    // Positions come first, because the bounds computed at the end are read from the pieces where
    // they now stand.
    TrySortPositions();
    Korbit::StaticBus<EventBlockUpdatePosition>::Post();
    TryCaculateBounds();
}

void LevelBlock::TrySortPositions() {
    LevelGrid* grid = levelManager() ? levelManager()->grid() : nullptr;
    const engine::Bounds g = grid ? grid->gridBounds() : engine::Bounds{};
    // Twice the extent is the board's full width, scaled by the configured factor; this is the
    // limit for two pieces sharing a row.
    const auto rows = BlockPacker::PackBlocks(_blocks, 2 * g.extents.x * FactoryRoomSort::boundsExpand());
    // The start is the top edge of the first row: a board centred at y 1 with half height 4 and an
    // offset of 2 gives 1 - 4 - 2 = -5.
    const engine::Vec2 start{g.center.x, g.center.y - g.extents.y - _offsetToGrid};
    BlockPacker::LayoutRows(
        rows, start, _spacing, [](Block* b) { return b->size(); },
        [](Block* b, engine::Vec3 at) { b->transformCached()->setPosition(at); });
    for (Block* piece : _blocks) piece->TrySortCells();
}

void LevelBlock::TryCaculateBounds() {
    if (_blocks.empty()) throw std::logic_error("A tray without pieces has no bounds");
    // Growing from the first piece rather than from a default box keeps the world origin out of
    // the union.
    _blockBounds = _blocks.front()->GetBounds();
    for (std::size_t k = 1; k < _blocks.size(); ++k) _blockBounds.encapsulate(_blocks[k]->GetBounds());
}

Block* LevelBlock::TryGetBlockByID(int id) const {
    // Pieces without a room are passed over, so they can't match an ID.
    auto it = std::find_if(_blocks.begin(), _blocks.end(), [id](Block* b) { return b->master() && b->master()->ID == id; });
    return it == _blocks.end() ? nullptr : *it;
}

void LevelBlock::SimulateCompleteStage() {
    LevelGrid* grid = levelManager() ? levelManager()->grid() : nullptr;
    if (!grid) return;
    // A piece whose room has no wrapper on the board stays where it is.
    for (Block* piece : _blocks)
        if (Block* wrapper = grid->TryGetBlockByID(piece->master()->ID))
            piece->transformCached()->setPosition(wrapper->transformCached()->position());
}

bool LevelBlock::Contains(const Block* piece) const { return std::find(_blocks.begin(), _blocks.end(), piece) != _blocks.end(); }

}  // namespace Game::RoomSort
