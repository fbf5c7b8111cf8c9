#pragma once
// The single-instance rules of MonoSingleton on the UI cached-component base.

#include "Korbit/Runtime/Mono/MonoCachedAll.h"
#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"

namespace Korbit {
template <class T>
using MonoUISingleton = framework::SingletonComponent<MonoUICached, T>;
}
