#pragma once
// The shared layer's toast, on the Vantel build and its FactoryPrefab.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Factory/FactoryPrefab.h"
#include "_GAME/Scripts/Logic/UI/UINotificationTextOf.h"

namespace Game {

extern template class UINotificationTextOf<framework::VantelBuild, OnVantel::FactoryPrefab>;

inline namespace OnVantel {
using UINotificationText = UINotificationTextOf<framework::VantelBuild, FactoryPrefab>;
}  // namespace OnVantel

}  // namespace Game
