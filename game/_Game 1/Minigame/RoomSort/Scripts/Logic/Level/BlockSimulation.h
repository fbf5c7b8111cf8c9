#pragma once
// A view-less piece for the level pre-layout: a box sized from the room's span.

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "engine/core/math.h"

namespace Game::RoomSort {

class BlockSimulation {
public:
    BlockSimulation(const BlockMaster& room, float cellSize) { TrySimulate(room, cellSize); }

    // Centred at the origin with size (span J × cellSize × 2.2, span I × cellSize × 1.7); a
    // one-cell span gives size 0, unlike the real collider.
    void TrySimulate(const BlockMaster& room, float cellSize);
    engine::Vec3 Position() const { return _bounds.center; }
    void SetPosition(engine::Vec3 p) { _bounds.center = p; }
    engine::Vec2 Size() const { return {2 * _bounds.extents.x, 2 * _bounds.extents.y}; }
    const engine::Bounds& GetBounds() const { return _bounds; }

private:
    engine::Bounds _bounds;
};

}  // namespace Game::RoomSort
