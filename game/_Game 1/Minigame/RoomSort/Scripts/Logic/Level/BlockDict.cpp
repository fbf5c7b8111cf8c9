/*
 * Keeps one wrapper per room id, builds wrappers from the prefab and tests whether a piece is near
 * its own. The map holds raw pointers and does not destroy the wrappers.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockDict.h"

#include <cmath>

#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"

namespace Game::RoomSort {

Block* BlockDict::Get(int id) const {
    auto it = Dictionary.find(id);
    return it == Dictionary.end() ? nullptr : it->second;
}

Block* BlockDict::TryCreate(BlockMaster& room, const BlockCellDict& cellDict, const engine::Template& prefab, engine::Transform* parent) {
    // Tested before instantiating, so a repeated id leaves no spare object in the scene.
    if (Get(room.ID)) return nullptr;
    std::vector<BlockCell*> views;
    // Views follow the order of the room's cells; a cell without a view is left out.
    for (BlockCellMaster* cell : room.Cells)
        if (BlockCell* view = cellDict.TryGet(cell->I, cell->J)) views.push_back(view);
    engine::GameObject* go = prefab.instantiate(parent);
    go->setName("Wrapper-" + std::to_string(room.ID));
    auto* wrapper = go->getComponent<Block>();
    if (!wrapper) throw engine::NullReferenceError("The piece template has no block");
    wrapper->InitAsWrapper(&room, std::move(views));
    Add(room.ID, wrapper);
    return wrapper;
}

// Only the wrapper with the piece's own id is considered, even if another lies closer.
Block* BlockDict::CheckIfSnapable(const Block& piece) const {
    Block* wrapper = piece.master() ? Get(piece.master()->ID) : nullptr;
    if (!wrapper) return nullptr;
    const engine::Vec3 d = wrapper->transform()->position() - piece.transform()->position();
    // The distance includes z, and the limit itself still snaps: an offset of (3, 4, 0) is 5 away,
    // so it passes with a snap size of 5 but not 4.
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= FactoryRoomSort::snapSize() ? wrapper : nullptr;
}

}  // namespace Game::RoomSort
