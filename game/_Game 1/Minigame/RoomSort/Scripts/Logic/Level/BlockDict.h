#pragma once
// Room id to board wrapper, with the wrappers' creation and the snap-assist lookup.

#include <span>
#include <unordered_map>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCellDict.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "engine/core/template.h"

namespace Game::RoomSort {

class Block;

class BlockDict {
public:
    // An existing entry stays.
    void Add(int id, Block* wrapper) { Dictionary.try_emplace(id, wrapper); }
    Block* Get(int id) const;
    void Clean() { Dictionary.clear(); }
    // A new wrapper over the room's board cells, or none when the room already has one.
    Block* TryCreate(BlockMaster& room, const BlockCellDict& cellDict, const engine::Template& prefab, engine::Transform* parent);
    // The wrapper of the piece's room when it lies within the snap distance of the piece.
    Block* CheckIfSnapable(const Block& piece) const;

    std::unordered_map<int, Block*> Dictionary;
};

}  // namespace Game::RoomSort
