#pragma once
// The Vantel build's pool registry, with its own pools and its own hub.

#include "Korbit/Runtime/Pool/PoolPrefabGlobal.h"
#include "Vantel/Runtime/Mono/MonoCallback.h"

namespace Vantel {
using PoolPrefabGlobal = framework::PoolPrefabGlobal<framework::VantelBuild>;
}
