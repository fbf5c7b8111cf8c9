/*
 * Reads the ad-break duration from JSON, keeping the present value when the key is absent.
 */
#include "_GAME/Scripts/Factory/FactoryConfig.h"

#include <nlohmann/json.hpp>

namespace Game {

void from_json(const nlohmann::json& j, FactoryConfig& f) {
    f._adsBreakDuration = j.value("_adsBreakDuration", f._adsBreakDuration);
}

}  // namespace Game
