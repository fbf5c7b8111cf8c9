#pragma once
// Posted on the Vantel bus when the gem balance has changed.

#include "Vantel/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

struct EventCurrencyChange : Vantel::IEvent {};

}  // namespace Game
