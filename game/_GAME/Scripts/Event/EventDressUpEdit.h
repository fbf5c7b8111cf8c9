#pragma once
// Posted on the Vantel bus by the dress-up scene's reset and shuffle buttons.

#include "Vantel/Runtime/Patterns/EventBus/IEvent.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpEditButtonType.h"

namespace Game {

struct EventDressUpEdit : Vantel::IEvent {
    DressUpEditButtonType type = DressUpEditButtonType::Reset;
};

}  // namespace Game
