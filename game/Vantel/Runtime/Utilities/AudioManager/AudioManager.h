#pragma once
// The Vantel build's sound players, with their own pool, manager and volumes.

#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "Vantel/Runtime/Data/LValue.h"
#include "Vantel/Runtime/Utilities/AudioManager/AudioConfig.h"

namespace Vantel {
using AudioScript = framework::AudioScript<framework::VantelBuild>;
using AudioManager = framework::AudioManager<framework::VantelBuild>;
using AudioPlayHandle = framework::AudioPlayHandle<framework::VantelBuild>;
}  // namespace Vantel
