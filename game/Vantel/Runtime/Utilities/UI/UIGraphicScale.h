#pragma once
// The Vantel build's press feedback: every press shrinks the target, with no button consulted.

#include "Korbit/Runtime/Utilities/UI/UIGraphicScale.h"

namespace Vantel {
using UIGraphicScale = framework::UIGraphicScale<framework::VantelBuild>;
}  // namespace Vantel
