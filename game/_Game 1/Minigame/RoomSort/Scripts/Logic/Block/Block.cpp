/*
 * Builds a room's view in one of two forms and keeps its geometry, its claim on board cells and
 * its pulse. Init creates cell views from the room's records, while InitAsWrapper borrows views
 * that already exist. Both end by fixing two corner cells, bottom-left and top-right, and the
 * bounds, centre and top-left point are read from these, so one of the two must run before any
 * geometry call. After that, bus events store the resting position and start or stop the
 * highlight.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSizeFitter.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSortingOrder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/transform_tweens.h"

namespace Game::RoomSort {

namespace {
// The held piece is stored with the current engine run, reached through Selected, instead of in a
// global variable.
struct BlockStatics {
    engine::Handle<Block> selected;
};

engine::Vec3 flat(engine::Vec3 v) { return {v.x, v.y, 0}; }

// The label's words on lines of their own.
std::string OnLines(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), ' ', '\n');
    return out;
}
}  // namespace

engine::Handle<Block>& Block::Selected() { return engine::Engine::current().perRun<BlockStatics>().selected; }

void Block::awake() {
    Korbit::StaticBus<EventBlockUpdatePosition>::Subscribe(this, &Block::StaticBus_CachePosition);
    Korbit::StaticBus<EventLevelStageFitView>::Subscribe(this, &Block::StaticBus_StageFitView);
    Korbit::StaticBus<EventBlockHighlight>::Subscribe(this, &Block::StaticBus_BlockHighlight);
    Korbit::StaticBus<EventTouchOnBlock>::Subscribe(this, &Block::StaticBus_TouchOnBlock);
    Korbit::StaticBus<EventBlockDropOnGrid>::Subscribe(this, &Block::StaticBus_BlockDropOnGrid);
}

void Block::onDestroy() {
    // The pulse works on this object's transform, so it is ended before the object goes away.
    _tweenScale.kill();
    Korbit::StaticBus<EventBlockUpdatePosition>::Unsubscribe(this, &Block::StaticBus_CachePosition);
    Korbit::StaticBus<EventLevelStageFitView>::Unsubscribe(this, &Block::StaticBus_StageFitView);
    Korbit::StaticBus<EventBlockHighlight>::Unsubscribe(this, &Block::StaticBus_BlockHighlight);
    Korbit::StaticBus<EventTouchOnBlock>::Unsubscribe(this, &Block::StaticBus_TouchOnBlock);
    Korbit::StaticBus<EventBlockDropOnGrid>::Unsubscribe(this, &Block::StaticBus_BlockDropOnGrid);
}

void Block::Init(BlockMaster* room) {
    _isGrid = false;
    _block = room;
    CreateCell();
    sizeFitter()->Fit();
}

// Rows count downwards while y grows upwards, hence the minus sign. With a cell size of 1.1, the
// record at I 2, J 3 is placed at (3.3, -2.2) under the root.
BlockCell* Block::MakeCell(BlockCellMaster* record, const std::string& name) {
    const float s = FactoryRoomSort::cellSize();
    engine::GameObject* go = _cellPrefab->instantiate(_root.get());
    go->setName(name);
    go->transform()->setLocalPosition({s * static_cast<float>(record->J), -s * static_cast<float>(record->I), 0});
    auto* view = go->getComponent<BlockCell>();
    if (!view) throw engine::NullReferenceError("The cell template of a piece has no cell view");
    view->Init(record);
    return view;
}

BlockCell* Block::MakePlaceholder(int i, int j) {
    // The view keeps a raw pointer to its record, so the piece owns the record through a
    // unique_ptr; its address stays the same when the vector grows.
    auto& record = _placeholderRecords.emplace_back(std::make_unique<BlockCellMaster>());
    // This mark makes BlockCell::Init hide the view and lets CreateCell drop it from the cell list
    // later.
    record->IsInValid = true;
    record->I = i;
    record->J = j;
    return MakeCell(record.get(), "Cell (" + std::to_string(i) + "," + std::to_string(j) + ")");
}

// Finds the span of the room's filled cells and the views at its bottom-left and top-right. A room
// with cells (0,0), (1,0) and (1,1) spans rows 0 to 1 and columns 0 to 1: the bottom-left (1,0) is
// a real cell, but the top-right (0,1) is not, so a hidden placeholder stands there. A new
// placeholder is also appended to _cells, which both callers have to undo.
void Block::FindCorners(bool useOwnCells) {
    int minI = INT_MAX, maxI = INT_MIN, minJ = INT_MAX, maxJ = INT_MIN;
    for (BlockCellMaster* record : _block->Cells) {
        if (record->Value == -1) continue;
        minI = std::min(minI, record->I);
        maxI = std::max(maxI, record->I);
        minJ = std::min(minJ, record->J);
        maxJ = std::max(maxJ, record->J);
    }
    // The sentinel is still there only if no record had a value other than -1; going on would
    // build corners from INT_MIN and INT_MAX.
    if (minI == INT_MAX) throw std::invalid_argument("Room " + std::to_string(_block->ID) + " has no cells");
    auto corner = [&](int i, int j) {
        BlockCell* view = useOwnCells ? TryGetCellByCoord({i, j}) : nullptr;
        if (!view) {
            view = MakePlaceholder(i, j);
            _cells.push_back(view);
        }
        return view;
    };
    _cellMin = corner(maxI, minJ);
    _cellMax = corner(minI, maxJ);
    _cellMin->gameObjectCached()->setName("CellMin (" + std::to_string(maxI) + "," + std::to_string(minJ) + ")");
    _cellMax->gameObjectCached()->setName("CellMax (" + std::to_string(minI) + "," + std::to_string(maxJ) + ")");
    _originCoord = {minI, minJ};
}

void Block::CreateCell() {
    _cells.clear();
    _cellByCoord.clear();
    for (BlockCellMaster* record : _block->Cells) {
        if (record->Value == -1) continue;
        BlockCell* view = MakeCell(record, "Cell (" + std::to_string(record->I) + "," + std::to_string(record->J) + ")");
        _cells.push_back(view);
        // On a repeated coordinate the first view stays in the lookup, though both views are in
        // _cells.
        _cellByCoord.try_emplace(record->Coord(), view);
    }
    FindCorners(true);
    // The midpoint of the two corners becomes the piece's own origin.
    const engine::Vec3 mid = (_cellMin->transformCached()->localPosition() + _cellMax->transformCached()->localPosition()) * 0.5f;
    // Placeholder corners must still be in _cells here so that they shift with the rest. Corners
    // at (0, -1.1) and (1.1, 0) have their midpoint at (0.55, -0.55) and end up at (-0.55, -0.55)
    // and (0.55, 0.55).
    for (BlockCell* view : _cells) view->transformCached()->setLocalPosition(view->transformCached()->localPosition() - mid);
    // Placeholders leave the list but stay reachable through _cellMin and _cellMax.
    std::erase_if(_cells, [](BlockCell* view) { return view->master()->IsInValid; });
    // Built after the erase so that offsets and cells share the same index. With the origin at
    // (2,3), a cell at (3,3) has the offset (1,0).
    _cellOffsets.clear();
    for (BlockCell* view : _cells) _cellOffsets.push_back(view->GetCoord() - _originCoord);
}

void Block::InitAsWrapper(BlockMaster* room, std::vector<BlockCell*> views) {
    _isGrid = true;
    _block = room;
    _cells = std::move(views);
    // Nothing refills this for a wrapper, so looking up a cell by coordinate gives null there.
    _cellByCoord.clear();
    const engine::Bounds box = BlockHelper::GetBounds(_cells);
    transformCached()->setPosition(box.center);
    if (auto* root = _root.get()) root->gameObject()->setActive(false);
    if (auto* collider = gameObjectCached()->getComponent<engine::BoxCollider2D>()) engine::destroy(collider);
    // The board's views are set aside while FindCorners appends its two placeholders; putting them
    // back afterwards leaves only the board's cells in the list.
    std::vector<BlockCell*> own = std::move(_cells);
    _cells.clear();
    FindCorners(false);
    _cells = std::move(own);
    _cellOffsets.clear();
    for (BlockCell* view : _cells) _cellOffsets.push_back(view->GetCoord() - _originCoord);
}

Coordinate Block::OriginCoord() {
    // The top-right corner holds the smallest row and the bottom-left corner the smallest column,
    // so neither record gives the origin alone.
    _originCoord = {_cellMax->master()->I, _cellMin->master()->J};
    return _originCoord;
}

BlockCell* Block::TryGetCellByCoord(Coordinate coordinate) const {
    auto it = _cellByCoord.find(coordinate);
    return it == _cellByCoord.end() ? nullptr : it->second;
}

bool Block::TryGetCellByCoord(Coordinate coordinate, BlockCell*& view) const {
    view = TryGetCellByCoord(coordinate);
    return view != nullptr;
}

engine::Vec3 Block::center() const {
    return (_cellMin->transformCached()->position() + _cellMax->transformCached()->position()) * 0.5f;
}

engine::Vec3 Block::TopLeftPos() const {
    return {_cellMin->transformCached()->position().x, _cellMax->transformCached()->position().y, 0};
}

engine::Vec2 Block::size() const {
    // The fitter is looked up and cached on first use, which a const method could not do directly.
    auto* self = const_cast<Block*>(this);
    return self->sizeFitter()->size();
}

BlockSizeFitter* Block::sizeFitter() {
    if (!_sizeFitter) _sizeFitter = gameObjectCached()->getComponent<BlockSizeFitter>();
    if (!_sizeFitter) throw engine::NullReferenceError("A piece has no size fitter");
    return _sizeFitter.get();
}

// Unlike sizeFitter, this returns null when the component is absent, so callers have to check.
BlockSortingOrder* Block::sortingOrder() {
    if (!_sortingOrder) _sortingOrder = gameObjectCached()->getComponent<BlockSortingOrder>();
    return _sortingOrder.get();
}

engine::Bounds Block::GetBounds() {
    engine::Bounds box;
    const engine::Vec3 m = _cellMin->transformCached()->position();
    const engine::Vec3 M = _cellMax->transformCached()->position();
    box.setMinMax({m.x, m.y, 0}, {M.x, M.y, 0});
    const float e = FactoryRoomSort::boundsExpand();
    // Extents are half sizes, so adding half the margin grows the full size by the whole margin.
    // Corners 1.1 apart with a margin of 1.2 give a width of 2.3.
    box.extents = box.extents + engine::Vec3{e, e, e} * 0.5f;
    UpdateRoomName(box);
    return box;
}

// Places the label by the first rule that fits: hidden for an empty name, at the box centre if the
// record asks for it, between two named cells if the piece has both, and otherwise at the box
// centre again.
void Block::UpdateRoomName(const engine::Bounds& box) {
    auto* label = _textName.get();
    auto* at = _textTransform.get();
    if (!label || !at) return;
    if (!_block->BlockName) throw engine::NullReferenceError("Room " + std::to_string(_block->ID) + " has no label record");
    const Game::RoomSort::BlockName& name = *_block->BlockName;
    if (name.Name.empty()) {
        at->gameObject()->setActive(false);
        return;
    }
    at->gameObject()->setActive(true);
    label->setText(OnLines(name.Name));
    engine::Log::info(engine::Localization::translate(label->text()));
    const float s = FactoryRoomSort::cellSize();
    constexpr engine::Vec3 turned{0, 0, 90};
    if (name.Center) {
        at->setPosition(box.center);
        // With the default cell size of 1.1 and margin of 1.2, a one-column room is 1.2 wide,
        // below the limit of 2.2, and its label is turned. Two columns make 2.3 and are not.
        if (2 * box.extents.x <= 2 * s) at->setLocalEulerAngles(turned);
        return;
    }
    BlockCell* a = TryGetCellByCoord(name.Coord1);
    BlockCell* b = TryGetCellByCoord(name.Coord2);
    if (a && b) {
        at->setPosition((a->transformCached()->position() + b->transformCached()->position()) * 0.5f);
        // Coordinates (1,0) and (1,2) share a row, so the label lies flat; (0,1) and (2,1) share a
        // column, so it is turned. Either way the name goes back to a single line. A diagonal pair
        // keeps the split words and the current rotation.
        const bool row = name.Coord1.I == name.Coord2.I;
        const bool column = name.Coord1.J == name.Coord2.J;
        if (row) at->setLocalEulerAngles({0, 0, 0});
        else if (column) at->setLocalEulerAngles(turned);
        if (row || column) label->setText(name.Name);
        return;
    }
    at->setPosition(box.center);
    if (2 * box.extents.x <= s) at->setLocalEulerAngles(turned);
}

void Block::TrySortCells() {
    const engine::Bounds box = GetBounds();
    // With the piece at (0,0) and the box centre at (0.5,0), every cell moves by (-0.5,0), while
    // the piece itself stays put.
    const engine::Vec3 delta = transformCached()->position() - box.center;
    auto move = [&](BlockCell* view) { view->transformCached()->setPosition(view->transformCached()->position() + delta); };
    for (BlockCell* view : _cells) move(view);
    // Placeholder corners are not in _cells and need their own move; a corner that is a real cell
    // has already moved and must not move twice.
    for (BlockCell* corner : {_cellMin, _cellMax})
        if (std::find(_cells.begin(), _cells.end(), corner) == _cells.end()) move(corner);
    if (auto* box2d = sizeFitter()->box()) box2d->setOffset({0, 0});
}

void Block::SnapTo(const BlockCell& view) {
    // Both points have z 0, so the piece keeps its depth. A top-left at (1,2) and a cell at (3,1)
    // give a shift of (2,-1).
    transformCached()->translate(flat(view.transform()->position()) - TopLeftPos());
}

void Block::Simulate(std::vector<BlockCellMaster*> cells, std::shared_ptr<LevelMaster> occupancy) {
    // The earlier claim is released first, so a piece holds one set of cells at a time.
    Unsimulate();
    _simulatedCells = std::move(cells);
    // Shares ownership of the level the cells belong to, which keeps the raw pointers above valid.
    _simulatedIn = std::move(occupancy);
    Korbit::StaticBus<EventBlockSimulated>::Post();
}

void Block::Unsimulate() {
    // The cells are emptied before the level is let go, since this may be its last owner.
    for (BlockCellMaster* cell : _simulatedCells) cell->Unsimulate();
    _simulatedCells.clear();
    _simulatedIn.reset();
}

// Goes back to what CachePosition last stored, so a new layout has to post one of the two position
// events before a piece can return to it.
void Block::Restore() { transformCached()->setPosition(_cachedStart); }

void Block::CachePosition() { _cachedStart = transformCached()->position(); }

// Compares room IDs and not pointers, because a tray piece and a board wrapper are separate
// objects for the same room. A null on either side counts as no match.
bool Block::SameRoom(const Block* other) const {
    return other && other->master() && _block && other->master()->ID == _block->ID;
}

void Block::StopPulse() {
    _tweenScale.kill();
    // A pulse stopped midway, say at 1.1, would otherwise leave the piece enlarged.
    transformCached()->setLocalScale({1, 1, 1});
}

void Block::StaticBus_BlockHighlight(EventBlockHighlight& e) {
    if (!SameRoom(e.Block)) return;
    _isForceHighlight = true;
    if (_isGrid) {
        for (BlockCell* view : _cells) view->SetForceHighlight();
        return;
    }
    // A second highlight event would otherwise put two tweens on the same scale.
    StopPulse();
    _tweenScale = engine::tweens::scale(transformCached(), engine::Vec3{1.2f, 1.2f, 1.2f}, _scaleDuration)
                      .startAt(engine::Vec3{1, 1, 1})
                      .setEase(engine::Ease::Linear)
                      .setLoops(-1, engine::LoopType::Yoyo)
                      .setTarget(gameObjectCached());
}

void Block::StaticBus_TouchOnBlock(EventTouchOnBlock& e) {
    if (SameRoom(e.Block)) StopPulse();
}

void Block::StaticBus_BlockDropOnGrid(EventBlockDropOnGrid&) {
    // The event's room is not checked, so a drop of any piece ends the pulse.
    if (_isForceHighlight) StopPulse();
}

}  // namespace Game::RoomSort
