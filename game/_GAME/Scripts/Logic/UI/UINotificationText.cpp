/*
 * Compiles the toast template for the Vantel build in one place.
 */
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"

namespace Game {

template class UINotificationTextOf<framework::VantelBuild, OnVantel::FactoryPrefab>;

}  // namespace Game
