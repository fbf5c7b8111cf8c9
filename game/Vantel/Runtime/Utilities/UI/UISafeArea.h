#pragma once
// The Vantel build's safe-area fitter.

#include "Korbit/Runtime/Utilities/UI/UISafeArea.h"

namespace Vantel {
using UISafeArea = framework::UISafeArea<framework::VantelBuild>;
}  // namespace Vantel
