#pragma once
// The piece's touch collider, sized from its corner cells and the settings' collider expansion.

#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"

namespace Game {

namespace RoomSort {
class Block;
}

class BlockSizeFitter : public engine::Component {
public:
    void Fit();
    engine::Vec2 size() const;
    engine::Bounds bounds() const;
    engine::BoxCollider2D* box();
    RoomSort::Block* block();

    engine::Handle<engine::BoxCollider2D> _box;

private:
    engine::Handle<RoomSort::Block> _block;
};

}  // namespace Game
