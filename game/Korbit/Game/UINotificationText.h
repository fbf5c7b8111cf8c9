#pragma once
// The mini-game template's toast, on the Korbit build and its FactoryPrefab, under the Korbit
// popup root. Nothing in the game pushes it.

#include "Korbit/Game/FactoryPrefab.h"
#include "_GAME/Scripts/Logic/UI/UINotificationTextOf.h"

namespace Game {

extern template class UINotificationTextOf<framework::KorbitBuild, OnKorbit::FactoryPrefab>;

inline namespace OnKorbit {
using UINotificationText = UINotificationTextOf<framework::KorbitBuild, FactoryPrefab>;
}  // namespace OnKorbit

}  // namespace Game
