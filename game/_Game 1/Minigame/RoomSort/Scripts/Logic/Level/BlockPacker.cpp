/*
 * Groups pieces into rows of at most two with one shared routine, so real pieces and view-less
 * simulations follow identical packing rules and differ only in how their width is read. The
 * pointers are reordered, never owned.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockPacker.h"

#include <algorithm>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockSimulation.h"

namespace Game::RoomSort {

namespace {
template <class T, class Width>
std::vector<std::vector<T*>> Pack(std::span<T* const> items, float targetWidth, Width width) {
    std::vector<T*> sorted(items.begin(), items.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&](T* a, T* b) { return width(a) > width(b); });
    std::vector<std::vector<T*>> rows;
    for (T* item : sorted) {
        // With a target of 7, widths 5, 4, 3 and 2 give two rows: 5 and 4 each open one, 3 joins 4
        // (exactly 7 fits), then 2 joins 5.
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const auto& r) { return r.size() == 1 && targetWidth >= width(r.front()) + width(item); });
        if (row != rows.end()) row->push_back(item);
        else rows.push_back({item});
    }
    return rows;
}
}  // namespace

std::vector<std::vector<Block*>> BlockPacker::PackBlocks(std::span<Block* const> pieces, float targetWidth) {
    return Pack(pieces, targetWidth, [](Block* b) { return b->size().x; });
}

std::vector<std::vector<BlockSimulation*>> BlockPacker::PackBlocks(std::span<BlockSimulation* const> simulations, float targetWidth) {
    return Pack(simulations, targetWidth, [](BlockSimulation* b) { return b->Size().x; });
}

}  // namespace Game::RoomSort
