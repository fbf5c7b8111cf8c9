#pragma once
// Posted on the Korbit bus when the player leaves a mini-game for the host's menu; no payload.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

struct EventHomeReturn : Korbit::IEvent {};

}  // namespace Game
