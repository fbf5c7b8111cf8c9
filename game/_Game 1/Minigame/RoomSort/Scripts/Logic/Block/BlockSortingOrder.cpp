/*
 * Shifts sprites and the label's canvas by one fixed amount, so their order among themselves is
 * kept. Renderers are gathered at start or at the first change, whichever comes first.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSortingOrder.h"

#include "engine/ui/canvas.h"

namespace Game {

void BlockSortingOrder::start() { Collect(); }

// Inactive renderers count too: a door shown later must rise with the rest.
void BlockSortingOrder::Collect() {
    _collected = true;
    _renderers.clear();
    for (auto* renderer : gameObject()->getComponentsInChildren<engine::SpriteRenderer>(true)) _renderers.emplace_back(renderer);
}

void BlockSortingOrder::SetHeighest(bool on) {
    // A repeated call must not add again: 5 would become 1005, then 2005, and one lowering would
    // not restore it.
    if (_isHeighest == on) return;
    if (!_collected) Collect();
    _isHeighest = on;
    const int delta = on ? s_heighestOrder : -s_heighestOrder;
    for (auto& renderer : _renderers)
        if (auto* r = renderer.get()) r->setSortingOrder(r->sortingOrder() + delta);
    if (auto* label = _textName.get())
        if (auto* canvas = label->canvas()) canvas->setSortingOrder(canvas->sortingOrder() + delta);
}

}  // namespace Game
