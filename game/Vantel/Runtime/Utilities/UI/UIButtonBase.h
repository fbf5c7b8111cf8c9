#pragma once
// The Vantel build's button base and its address and popup buttons.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"

namespace Vantel {
using UIButtonBase = framework::UIButtonBase<framework::VantelBuild>;
using UIButtonOpenURL = framework::UIButtonOpenURL<framework::VantelBuild>;
using UIButtonOpenPopup = framework::UIButtonOpenPopup<framework::VantelBuild>;
}  // namespace Vantel
