#pragma once
// The Vantel build's single-instance scene component.

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "Vantel/Runtime/Mono/MonoCached.h"

namespace Vantel {
template <class T>
using MonoSingleton = framework::MonoSingleton<framework::VantelBuild, T>;
}
