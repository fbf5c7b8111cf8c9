#pragma once
// The Vantel build's template-pool settings.

#include "Korbit/Runtime/Pool/PoolPrefabConfig.h"

namespace Vantel {
using PoolPrefabConfig = framework::PoolPrefabConfig<framework::VantelBuild>;
}
