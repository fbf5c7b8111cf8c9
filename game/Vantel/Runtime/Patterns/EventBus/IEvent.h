#pragma once
// Marks the classes that travel on the Vantel build's static bus.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"

namespace Vantel {
using IEvent = framework::IEvent<framework::VantelBuild>;
}
