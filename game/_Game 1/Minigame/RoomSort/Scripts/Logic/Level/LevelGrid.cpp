/*
 * Builds the board of a stage and carries out the release of a held piece. CreateGrid makes one
 * view per plan cell, then the room wrappers, the world-space origin and bounds, and an occupancy
 * copy that placements are written to while the plan itself stays the reference. The drop check
 * leaves its result in _validCells, _closestCell and _cellMappings; OnTouchUp consumes these three
 * and then clears them. When the stage is fitted to the view, origin and bounds are computed again
 * so that point lookups follow the moved root.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"

#include <algorithm>
#include <cmath>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

namespace {
// The board's bounds are grown by a fixed 1.2, whatever the settings say.
constexpr float kGridBoundsExpand = 1.2f;

// The origin is the box's top left corner and rows grow toward negative y. Half of 1.2 is added to
// each extent, so the full size grows by 1.2: four columns of size 1 give a width of 5.2.
engine::Bounds BoardBox(engine::Vec2 origin, float s, int rows, int columns) {
    engine::Bounds box;
    box.setMinMax({origin.x, origin.y - s * static_cast<float>(rows), 0}, {origin.x + s * static_cast<float>(columns), origin.y, 0});
    box.extents = box.extents + engine::Vec3{kGridBoundsExpand, kGridBoundsExpand, kGridBoundsExpand} * 0.5f;
    return box;
}

// Position of cell (0,0) that centres the grid on its parent: 3 columns and 5 rows of size 1 give
// (-1, 2).
engine::Vec2 LocalOrigin(float s, int rows, int columns) {
    const float hx = static_cast<float>(columns - 1) / 2.0f;
    const float hy = static_cast<float>(rows - 1) / 2.0f;
    return {-s * hx, s * hy};
}
}  // namespace

void LevelGrid::awake() { Korbit::StaticBus<EventLevelStageFitView>::Subscribe(this, &LevelGrid::StaticBus_StageFitView); }

void LevelGrid::onDestroy() { Korbit::StaticBus<EventLevelStageFitView>::Unsubscribe(this, &LevelGrid::StaticBus_StageFitView); }

void LevelGrid::Clean() {
    _cellDict.Clean();
    _cellViews.clear();
    _cellMappings.clear();
    _blockDict.Clean();
    _isChecking = false;
    // Views of the previous board die with their stage root.
    _validCells.clear();
    _closestCell.reset();
    _snapbleBlock.reset();
}

void LevelGrid::CreateGrid(LevelMaster& level) {
    // Old view pointers must be dropped before the old holder is destroyed below.
    Clean();
    const float s = FactoryRoomSort::cellSize();
    const engine::Vec2 local = LocalOrigin(s, level.Row, level.Column);
    if (auto* old = _gridHolder.get()) engine::destroy(old);
    engine::GameObject* stageRoot = levelManager() ? levelManager()->goStage() : nullptr;
    engine::GameObject* holder = engine::GameObject::create("Grid");
    holder->transform()->setParent(stageRoot ? stageRoot->transform() : nullptr, false);
    holder->transform()->setLocalPosition({0, 0, 0});
    _gridHolder = holder;
    _rows = level.Row;
    _columns = level.Column;
    _cellViews.assign(static_cast<std::size_t>(level.Row) * static_cast<std::size_t>(level.Column), nullptr);
    for (int i = 0; i < level.Row; ++i) {
        for (int j = 0; j < level.Column; ++j) {
            BlockCellMaster* cell = level.CellAt(i, j);
            // Value -1 marks a hole; it still gets a view, so the row-major array has no gaps.
            if (cell->Value == -1) cell->IsInValid = true;
            engine::GameObject* go = _gridCellPrefab->instantiate(holder->transform());
            go->transform()->setLocalPosition({local.x + s * static_cast<float>(j), local.y - s * static_cast<float>(i), 0});
            auto* view = go->getComponent<BlockCell>();
            if (!view) throw engine::NullReferenceError("The board cell template has no cell view");
            view->InitGrid(cell);
            view->SetCornor(LevelHelper::GetCornor(level, i, j));
            _cellDict.TryAdd(i, j, view);
            // Row-major index: with 4 columns, cell (2,1) is stored at 1 + 2 × 4 = 9.
            _cellViews[static_cast<std::size_t>(j + i * level.Column)] = view;
        }
    }
    LevelBlock* tray = levelManager() ? levelManager()->block() : nullptr;
    if (!tray || !tray->_blockPrefab) throw engine::NullReferenceError("The board has no piece template for its wrappers");
    // Wrappers are made from the cell views registered above, so this has to follow the loop.
    for (const auto& room : level.Blocks) _blockDict.TryCreate(*room, _cellDict, *tray->_blockPrefab, holder->transform());
    const engine::Vec3 root = stageRoot ? stageRoot->transform()->position() : engine::Vec3{};
    _gridOrigin = {local.x + root.x, local.y + root.y};
    _gridBounds = BoardBox(_gridOrigin, s, level.Row, level.Column);
    // Shared ownership, because TrySimulate also hands the occupancy copy to each piece it places.
    _cloneMaster = std::shared_ptr<LevelMaster>(level.CloneEmpty());
}

engine::Bounds LevelGrid::GetBounds() {
    const LevelMaster* master = LevelManager::Master();
    // With no current stage the last computed bounds are returned and the origin is left alone.
    if (!master) return _gridBounds;
    const float s = FactoryRoomSort::cellSize();
    engine::GameObject* stageRoot = levelManager() ? levelManager()->goStage() : nullptr;
    const engine::Vec3 root = stageRoot ? stageRoot->transform()->position() : engine::Vec3{};
    const engine::Vec2 local = LocalOrigin(s, master->Row, master->Column);
    _gridOrigin = {root.x + local.x, root.y + local.y};
    _gridBounds = BoardBox(_gridOrigin, s, master->Row, master->Column);
    return _gridBounds;
}

Coordinate LevelGrid::GetClosestCellIndex(engine::Vec3 point) const {
    const float s = FactoryRoomSort::cellSize();
    // Both axes use floor, but the row is negated afterwards, so it rounds downward on the board:
    // a point 1.4 cells right of and 1.4 below the origin gives column 1 and row 2. Points off the
    // board are clamped to an edge cell, so callers need their own distance test. The inner max
    // keeps the clamp range valid when there are no rows or columns.
    const int j = static_cast<int>(std::floor((point.x - _gridOrigin.x) / s));
    const int i = -static_cast<int>(std::floor((point.y - _gridOrigin.y) / s));
    return {std::clamp(i, 0, std::max(0, _rows - 1)), std::clamp(j, 0, std::max(0, _columns - 1))};
}

BlockCell* LevelGrid::FindClosestCell(engine::Vec3 point) const {
    // Clean empties the views but keeps _rows and _columns, so the range test in ViewAt would not
    // catch this case.
    if (_cellViews.empty()) return nullptr;
    return ViewAt(GetClosestCellIndex(point));
}

BlockCell* LevelGrid::ViewAt(int i, int j) const {
    if (i < 0 || i >= _rows || j < 0 || j >= _columns) return nullptr;
    return _cellViews[static_cast<std::size_t>(j + i * _columns)];
}

bool LevelGrid::IsCellEmpty(Coordinate c) const {
    // Emptiness is read from the occupancy copy, not the plan; no copy or no cell counts as not
    // empty.
    const BlockCellMaster* cell = _cloneMaster ? _cloneMaster->CellAt(c.I, c.J) : nullptr;
    return cell && cell->Value == 0;
}

void LevelGrid::OnTouchUp(Block* piece) {
    // The piece's earlier placement is withdrawn first, whether or not a new target exists.
    if (piece) piece->Unsimulate();
    if (IsSimulable() && piece) {
        // Occupancy is written and the piece snapped while the mappings and the closest cell are
        // still set; the cleanup at the end wipes both.
        TrySimulate(*piece);
        piece->SnapTo(*_closestCell);
        Korbit::StaticBus<EventBlockDropOnGrid>::Post();
    } else if (piece) {
        piece->Restore();
    }
    CleanOnTouchUp();
}

void LevelGrid::TrySimulate(Block& piece) {
    std::vector<BlockCellMaster*> written;
    written.reserve(_cellMappings.size());
    for (BlockCell* view : piece.cells()) {
        auto it = std::find_if(_cellMappings.begin(), _cellMappings.end(), [view](const auto& m) { return m.first == view; });
        // Only piece cells with a board partner in the current target are written.
        if (it == _cellMappings.end()) continue;
        BlockCellMaster* o = _cloneMaster->CellAt(it->second->GetCoord().I, it->second->GetCoord().J);
        if (!o) continue;
        o->Simulate(*view->master());
        written.push_back(o);
    }
    // The piece receives the list of cells it wrote together with the copy they belong to.
    piece.Simulate(std::move(written), _cloneMaster);
}

void LevelGrid::CleanOnTouchUp() {
    _closestCell.reset();
    _isChecking = false;
    _cellMappings.clear();
    // Switching the highlight off also empties _validCells, which makes IsSimulable false until
    // the next successful check.
    if (!_validCells.empty()) SetHighlight(false);
}

}  // namespace Game::RoomSort
