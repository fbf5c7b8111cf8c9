/*
 * Reads three template names as plain strings; an absent key gives an empty name, and the lookup
 * waits until a getter asks for the template.
 */
#include "_GAME/Scripts/Factory/FactoryPrefab.h"

#include <nlohmann/json.hpp>

namespace Game {
inline namespace OnVantel {

void from_json(const nlohmann::json& j, FactoryPrefab& f) {
    f._adsBreakPopup = j.value("_adsBreakPopup", std::string());
    f._confirmPopup = j.value("_confirmPopup", std::string());
    f._uiNotificationText = j.value("_uiNotificationText", std::string());
}

}  // namespace OnVantel
}  // namespace Game
