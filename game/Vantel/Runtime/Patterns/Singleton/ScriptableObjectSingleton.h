#pragma once
// The Vantel build's settings-asset singleton: the loaded asset is returned as it is.

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"

namespace Vantel {
template <class T>
using ScriptableObjectSingleton = framework::ScriptableObjectSingleton<framework::VantelBuild, T>;
}
