#pragma once
// The first-level tutorial's hand swipe: start it between two world points, or stop it.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"
#include "engine/core/math.h"

namespace Game {

struct EventTutorialSwipeStart : Korbit::IEvent {
    engine::Vec3 Start{};
    engine::Vec3 End{};
    float Duration = 1;
};
struct EventTutorialSwipeEnd : Korbit::IEvent {};

}  // namespace Game
