#pragma once
// Starts the install-attribution service with the settings asset's app token.

#include "engine/core/object.h"

namespace Velto {

class AdjustManager : public engine::Component {
public:
    static constexpr int ENVIRONMENT_PRODUCTION = 1;
    static constexpr int LOG_LEVEL_SUPPRESS = 7;

    // An empty token is reported as an error and attribution is skipped; the start-up goes on.
    static void Init();
};

}  // namespace Velto
