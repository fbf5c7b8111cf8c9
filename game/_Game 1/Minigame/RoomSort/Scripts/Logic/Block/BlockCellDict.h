/*
 * A hash map keyed by the (i, j) pair finds a view, and a missing coordinate reads as null. The
 * views are raw pointers the map does not own, so Clean has to run before a destroyed view could
 * still be looked up.
 */
#pragma once
// Board coordinate to cell view.

#include <unordered_map>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

namespace Game {

namespace RoomSort {
class BlockCell;
}

class BlockCellDict {
public:
    // An existing entry stays.
    void TryAdd(int i, int j, RoomSort::BlockCell* view) { _cellByCoord.try_emplace({i, j}, view); }
    RoomSort::BlockCell* TryGet(int i, int j) const { return TryGet(RoomSort::Coordinate{i, j}); }
    RoomSort::BlockCell* TryGet(RoomSort::Coordinate coordinate) const {
        auto it = _cellByCoord.find(coordinate);
        return it == _cellByCoord.end() ? nullptr : it->second;
    }
    void Clean() { _cellByCoord.clear(); }
    std::size_t size() const { return _cellByCoord.size(); }

private:
    std::unordered_map<RoomSort::Coordinate, RoomSort::BlockCell*> _cellByCoord;
};

}  // namespace Game
