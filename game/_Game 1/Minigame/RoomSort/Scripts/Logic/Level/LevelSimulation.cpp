#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelSimulation.h"

#include <stdexcept>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventCamera.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockPacker.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

void LevelSimulation::StartSimulate(std::span<const std::unique_ptr<LevelMaster>> stages) {
    _stages.clear();
    _targetStage = nullptr;
    for (const auto& stage : stages) {
        stage->Init();
        // Only raw pointers are kept here, so the caller's stages must outlive this component's
        // use of them.
        _stages.push_back(stage.get());
        // The strict comparison lets the earlier stage win a tie: with 5, 7 and 7 rows the second
        // stage is taken.
        if (!_targetStage || stage->Row > _targetStage->Row) _targetStage = stage.get();
    }
    if (!_targetStage) throw std::logic_error("A level without stages has nothing to frame");
    const float s = FactoryRoomSort::cellSize();
    const float expand = FactoryRoomSort::boundsExpand();
    _gridBounds = _targetStage->GetBounds(s, expand, {0, 0});

    _simulations.clear();
    _simulations.reserve(_targetStage->Blocks.size());
    for (const auto& room : _targetStage->Blocks) _simulations.emplace_back(*room, s);
    std::vector<BlockSimulation*> items;
    // Addresses are taken only once the vector is full, because growth could move the elements.
    for (auto& sim : _simulations) items.push_back(&sim);
    const auto rows = BlockPacker::PackBlocks(std::span<BlockSimulation* const>(items), 2 * _gridBounds.extents.x * expand);

    LevelBlock* tray = levelManager() ? levelManager()->block() : nullptr;
    const float offset = tray ? tray->offsetToGrid() : 2.0f;
    const float spacing = tray ? tray->spacing() : 0.75f;
    // Rows start under the grid's lower edge: centre y 0, half height 3 and offset 2 give y -5.1.
    const engine::Vec2 start{_gridBounds.center.x, _gridBounds.center.y - _gridBounds.extents.y - offset - 0.1f};
    BlockPacker::LayoutRows(
        rows, start, spacing, [](BlockSimulation* b) { return b->Size(); },
        [](BlockSimulation* b, engine::Vec3 at) { b->SetPosition(at); });
    _blockBounds = _simulations.empty() ? engine::Bounds{} : _simulations.front().GetBounds();
    for (std::size_t k = 1; k < _simulations.size(); ++k) _blockBounds.encapsulate(_simulations[k].GetBounds());

    engine::Bounds both = _gridBounds;
    // With no rooms the block box is only a default value, so it is kept out of the union.
    if (!_simulations.empty()) both.encapsulate(_blockBounds);
    // Only the size of the union is used; the centre is replaced by _origin.
    _levelBounds = engine::Bounds({_origin.x, _origin.y, 0}, both.size());
    const float grow = expand + 0.2f;
    // Extents are half sizes, hence the 0.5: an expand of 1 makes grow 1.2, which adds 0.6 on each
    // side.
    _levelBounds.extents = _levelBounds.extents + engine::Vec3{grow, grow, grow} * 0.5f;
    Korbit::StaticBus<EventCameraFitBounds>::Post(EventCameraFitBounds{{}, _levelBounds, 0.0f, engine::Ease::OutSine});
}

}  // namespace Game::RoomSort
