#pragma once
// Board and touch events without a payload, posted by the board, the touch manager and the tray.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

// A finger went up, whether or not a piece was held.
struct EventTouchUp : Korbit::IEvent {};
// The held piece is away from the board this frame.
struct EventBlockOutsideGrid : Korbit::IEvent {};
// Every cell of the held piece fits where it would land.
struct EventDoorMatchAll : Korbit::IEvent {};
// The tray has been laid out; pieces cache their tray positions.
struct EventBlockUpdatePosition : Korbit::IEvent {};

}  // namespace Game
