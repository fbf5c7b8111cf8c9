#pragma once
// The Vantel build's sound asset.

#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"

namespace Vantel {
using AudioType = framework::AudioType;
using AudioConfig = framework::AudioConfig<framework::VantelBuild>;
}  // namespace Vantel
