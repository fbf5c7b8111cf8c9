/*
 * Sets a box collider over a piece from the world positions of its two corner cells. Fit finds the
 * piece and the collider through getters that cache them in handles, and does nothing if either is
 * missing. The corner cells must be set before it is called.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"

namespace Game {

engine::BoxCollider2D* BlockSizeFitter::box() {
    if (!_box) _box = gameObject()->getComponent<engine::BoxCollider2D>();
    return _box.get();
}

RoomSort::Block* BlockSizeFitter::block() {
    if (!_block) _block = gameObject()->getComponent<RoomSort::Block>();
    return _block.get();
}

void BlockSizeFitter::Fit() {
    RoomSort::Block* piece = block();
    engine::BoxCollider2D* collider = box();
    if (!piece || !collider) return;
    const engine::Vec3 m = piece->cellMin()->transform()->position();
    const engine::Vec3 M = piece->cellMax()->transform()->position();
    const float s = FactoryRoomSort::cellSize();
    const engine::Vec2 e = FactoryRoomSort::blockColliderExpand();
    // The cell size is the least extent, so a single row or column still gets an area. With cell
    // size 1 and corners 2 apart in x and 0 in y, the size is 2 * e.x by 1 * e.y.
    collider->setSize({std::abs(std::max(s, M.x - m.x)) * e.x, std::abs(std::max(s, M.y - m.y)) * e.y});
    // The offset is relative to the object, so its own world position is taken off the midpoint.
    const engine::Vec3 mid = (m + M) * 0.5f - transform()->position();
    collider->setOffset({mid.x, mid.y});
}

engine::Vec2 BlockSizeFitter::size() const {
    // The lookup may fill the cached handle, which a const method cannot do directly.
    auto* self = const_cast<BlockSizeFitter*>(this);
    engine::BoxCollider2D* collider = self->box();
    return collider ? collider->size() : engine::Vec2{};
}

engine::Bounds BlockSizeFitter::bounds() const {
    auto* self = const_cast<BlockSizeFitter*>(this);
    engine::BoxCollider2D* collider = self->box();
    return collider ? collider->bounds() : engine::Bounds{};
}

}  // namespace Game
