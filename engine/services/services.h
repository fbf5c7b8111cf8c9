#pragma once
// The run's platform-service stand-ins in one place, and the switch for their JSON-lines journals.

#include "engine/services/ad_network.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/remote_config.h"

namespace engine::services {

// Main thread. The journals (<persistentDataPath>/services/<service>.jsonl) are on in a new run so
// a person can read what the game sent; tests turn them off unless they read them.
void setJournalsEnabled(bool enabled);

}  // namespace engine::services
