#pragma once
// The Vantel build's routine host.

#include "Korbit/Runtime/Async/CoroutineGlobal.h"
#include "Vantel/Runtime/Patterns/Singleton/MonoSingleton.h"

namespace Vantel {
using CoroutineGlobal = framework::CoroutineGlobal<framework::VantelBuild>;
}
