/*
 * Starts install attribution with the app token from VeltoConfig and a fixed environment and log
 * level. Without settings, or with an empty token, it returns before touching the service, and
 * only the empty token is reported as an error.
 */
#include "VeltoSdk/VeltoSdk/Analytic/AdjustManager.h"

#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "engine/core/core.h"
#include "engine/services/attribution.h"

namespace Velto {

void AdjustManager::Init() {
    engine::Log::info("AdjustManager Init");
    auto config = VeltoConfig::CONFIG();
    if (!config) return;
    if (config->adjustAppToken.empty()) {
        // A missing token is a build mistake; report it loudly but keep analytics and ads running.
        engine::Log::error("Please set the attribution app token (adjustAppToken) in the VeltoConfig asset; "
                           "attribution is not started");
        return;
    }
    engine::services::AttributionConfig attribution;
    attribution.appToken = config->adjustAppToken;
    // The header keeps these as plain integers, so their numbers must match the values of the
    // service's enums.
    attribution.environment = static_cast<engine::services::AttributionEnvironment>(ENVIRONMENT_PRODUCTION);
    attribution.logLevel = static_cast<engine::services::AttributionLogLevel>(LOG_LEVEL_SUPPRESS);
    engine::services::Attribution::instance().start(attribution);
}

}  // namespace Velto
