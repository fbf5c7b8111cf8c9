#pragma once
// The Vantel build's template pool.

#include "Korbit/Runtime/Pool/PoolPrefab.h"

namespace Vantel {
using PoolPrefab = framework::PoolPrefab<framework::VantelBuild>;
}
