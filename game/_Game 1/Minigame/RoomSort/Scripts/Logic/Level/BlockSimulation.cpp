#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockSimulation.h"

#include <algorithm>
#include <climits>

namespace Game::RoomSort {

void BlockSimulation::TrySimulate(const BlockMaster& room, float cellSize) {
    int minI = INT_MAX, maxI = INT_MIN, minJ = INT_MAX, maxJ = INT_MIN;
    for (const BlockCellMaster* cell : room.Cells) {
        if (cell->Value == -1) continue;
        minI = std::min(minI, cell->I);
        maxI = std::max(maxI, cell->I);
        minJ = std::min(minJ, cell->J);
        maxJ = std::max(maxJ, cell->J);
    }
    // Without a filled cell the sentinels would overflow in the subtraction; zeros give size 0
    // instead.
    if (minI == INT_MAX) minI = maxI = minJ = maxJ = 0;
    // Columns 2 to 4 with cellSize 1 give width 2 × 2.2 = 4.4.
    _bounds = engine::Bounds({0, 0, 0}, {static_cast<float>(maxJ - minJ) * cellSize * 2.2f, static_cast<float>(maxI - minI) * cellSize * 1.7f, 0});
}

}  // namespace Game::RoomSort
