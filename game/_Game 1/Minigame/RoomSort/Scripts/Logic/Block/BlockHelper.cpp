/*
 * Grows a minimum and a maximum corner over the views' positions; cell size is not added, so one
 * view gives a box of zero size.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockHelper.h"

#include <algorithm>
#include <limits>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"

namespace Game {

engine::Bounds BlockHelper::GetBounds(std::span<RoomSort::BlockCell* const> views) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first view replace both corners; an empty span would keep them,
    // hence the check before setMinMax.
    engine::Vec3 mn{inf, inf, 0}, mx{-inf, -inf, 0};
    for (auto* view : views) {
        const engine::Vec3 p = view->transform()->position();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), 0};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), 0};
    }
    engine::Bounds box;
    if (!views.empty()) box.setMinMax(mn, mx);
    return box;
}

}  // namespace Game
