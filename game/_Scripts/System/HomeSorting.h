#pragma once
// Sorting orders of the home scene: the avatar and the visiting characters sort by their height in
// the room over a base per room, and rebuilt props over a base per room and kind.

#include <optional>

namespace home_sorting {

// The order of a character standing at local y in room `room`; none for a room outside 0 to 3.
// The height factor is cut toward zero, so small steps near the floor line keep the base order.
inline std::optional<int> characterOrder(int room, float localY) {
    int base = 0;
    switch (room) {
        case 0: base = 2700; break;
        case 1:
        case 2: base = 1700; break;
        case 3: base = 700; break;
        default: return std::nullopt;
    }
    return base + static_cast<int>(localY * -121.0f);
}

// Added to a rebuilt prop's stored order: room 0 draws its wall props above its floor props; the
// rooms further right draw lower.
inline int rebuiltPropBase(int room, bool wallClass) {
    if (room == 0) return wallClass ? 1895 : 1675;
    if (room == 1 || room == 2) return 675;
    return -325;
}

}  // namespace home_sorting
