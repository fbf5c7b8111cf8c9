#pragma once
// The Vantel build's application-event hub, a separate object from the Korbit one.

#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Vantel/Runtime/Patterns/Singleton/MonoSingleton.h"

namespace Vantel {
using MonoCallback = framework::MonoCallback<framework::VantelBuild>;
}
