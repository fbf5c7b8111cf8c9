/*
 * Provides the one instantiation that the header's extern template declaration relies on.
 */
#include "Korbit/Game/UINotificationText.h"

namespace Game {

template class UINotificationTextOf<framework::KorbitBuild, OnKorbit::FactoryPrefab>;

}  // namespace Game
