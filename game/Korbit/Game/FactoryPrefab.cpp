/*
 * Reads the asset's two template names from JSON; an absent key gives an empty name instead of an
 * error.
 */
#include "Korbit/Game/FactoryPrefab.h"

#include <nlohmann/json.hpp>

namespace Game {
inline namespace OnKorbit {

void from_json(const nlohmann::json& j, FactoryPrefab& f) {
    f._debugPopup = j.value("_debugPopup", std::string());
    f._uiNotificationText = j.value("_uiNotificationText", std::string());
}

}  // namespace OnKorbit
}  // namespace Game
