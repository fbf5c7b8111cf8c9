#pragma once
// The Vantel build's popups, with their own stack and root.

#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Korbit/Runtime/Utilities/Popup/PopupRootSetter.h"

namespace Vantel {
using Popup = framework::Popup<framework::VantelBuild>;
using PopupManager = framework::PopupManager<framework::VantelBuild>;
using PopupAnimation = framework::PopupAnimation<framework::VantelBuild>;
using PopupAnimationBackground = framework::PopupAnimationBackground<framework::VantelBuild>;
using PopupAnimationFade = framework::PopupAnimationFade<framework::VantelBuild>;
using PopupAnimationScale = framework::PopupAnimationScale<framework::VantelBuild>;
using PopupRootSetter = framework::PopupRootSetter<framework::VantelBuild>;
}  // namespace Vantel
