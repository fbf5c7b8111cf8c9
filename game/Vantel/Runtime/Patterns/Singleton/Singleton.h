#pragma once
// The Vantel build's plain single-instance class.

#include "Korbit/Runtime/Patterns/Singleton/Singleton.h"

namespace Vantel {
template <class T>
using Singleton = framework::Singleton<framework::VantelBuild, T>;
}
