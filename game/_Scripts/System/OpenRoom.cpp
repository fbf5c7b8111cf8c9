/*
 * Gives callers a room number that is always from 0 to 3: a stored 7 becomes 3 and a stored -2
 * becomes 0, and writing it back spares later calls the warning.
 */
#include "_Scripts/System/OpenRoom.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs.h"

int StoredOpenRoom() {
    constexpr int kLastRoom = 3;
    const int stored = engine::Prefs::getInt("Open Room");
    if (stored >= 0 && stored <= kLastRoom) return stored;
    const int clamped = std::clamp(stored, 0, kLastRoom);
    engine::Log::warning("\"Open Room\" " + std::to_string(stored) + " is outside 0 to 3; using " + std::to_string(clamped));
    engine::Prefs::setInt("Open Room", clamped);
    return clamped;
}
