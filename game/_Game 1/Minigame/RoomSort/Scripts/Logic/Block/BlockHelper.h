#pragma once
// Bounds of a set of cell views.

#include <span>

#include "engine/core/math.h"

namespace Game {

namespace RoomSort {
class BlockCell;
}

class BlockHelper {
public:
    // The box between the smallest and largest world x and y of the views' positions, z 0.
    static engine::Bounds GetBounds(std::span<RoomSort::BlockCell* const> views);
};

}  // namespace Game
