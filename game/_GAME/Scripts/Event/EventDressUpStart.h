#pragma once
// A dress-up bus event that nothing posts or handles yet.

#include "Vantel/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

struct EventDressUpStart : Vantel::IEvent {};

}  // namespace Game
