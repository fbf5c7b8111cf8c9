#include "engine/services/services.h"

#include "engine/core/engine.h"

namespace engine::services {

namespace {

// One block per run, so that ending the run stops every service's thread before any service goes:
// the ad network reports revenue to the other services from its own thread.
struct ServiceHub {
    Analytics analytics;
    RemoteConfigService remoteConfig;
    Attribution attribution;
    AdNetwork ads;
    ~ServiceHub() {
        ads.worker().stop();
        analytics.worker().stop();
        remoteConfig.worker().stop();
    }
};

ServiceHub& hub() { return Engine::current().perRun<ServiceHub>(); }

}  // namespace

Analytics& Analytics::instance() { return hub().analytics; }
RemoteConfigService& RemoteConfigService::instance() { return hub().remoteConfig; }
Attribution& Attribution::instance() { return hub().attribution; }
AdNetwork& AdNetwork::instance() { return hub().ads; }

void setJournalsEnabled(bool enabled) {
    ServiceHub& h = hub();
    h.analytics.record().setJournalEnabled(enabled);
    h.remoteConfig.record().setJournalEnabled(enabled);
    h.attribution.record().setJournalEnabled(enabled);
    h.ads.record().setJournalEnabled(enabled);
}

}  // namespace engine::services
