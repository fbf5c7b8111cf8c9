#pragma once
// The Vantel build's marker of persistent pooled copies.

#include "Korbit/Runtime/Pool/PoolPrefabItem.h"

namespace Vantel {
using PoolPrefabItem = framework::PoolPrefabItem<framework::VantelBuild>;
}
