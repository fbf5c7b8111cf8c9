#pragma once
// Posted on the Vantel bus when the outfit changed, so the costume cells show what is worn.

#include "Vantel/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

struct EventDressUpGridItem : Vantel::IEvent {};

}  // namespace Game
