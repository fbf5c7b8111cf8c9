#pragma once
// The Vantel build's static bus, separate from the Korbit one.

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "Vantel/Runtime/Patterns/EventBus/IEvent.h"

namespace Vantel {
template <class T>
using StaticBus = framework::StaticBus<framework::VantelBuild, T>;
}
