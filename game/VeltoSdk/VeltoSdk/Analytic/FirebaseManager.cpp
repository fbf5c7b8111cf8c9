/*
 * Brings up analytics and remote config as a chain: dependency check, login event, fetch settings,
 * defaults, fetch and activation, then a hop to the main thread, where the values are decoded,
 * published as the current RemoteConfig and announced by an event. Service callbacks work from a
 * Context captured beforehand instead of looking up per-run state. The typed getters read the
 * service directly and fall back when it throws.
 */
#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"

#include <memory>

#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "engine/core/core.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"

namespace Velto {
namespace {

using engine::services::Analytics;
using engine::services::RemoteConfigService;

// What the service threads touch: reached through shared ownership, never through per-run lookup.
struct Shared {
    // Atomic because the dependency callback may write it on a service thread while Log reads it.
    std::atomic<bool> firebaseInitialized{false};
};

struct State {
    // Callbacks hold their own reference, so a late one can still write the flag after the run's
    // state has gone.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::map<std::string, std::string> defaultConfig;
    engine::Event<> eventRemoteConfigLoaded;
};

State& state() { return engine::Engine::current().perRun<State>(); }

// The services and the main-thread queue, taken on the main thread for use on the service threads.
struct Context {
    std::shared_ptr<Shared> shared;
    // This and the two pointers below are borrowed, not owned, so their targets must outlive every
    // pending callback.
    Analytics* analytics;
    RemoteConfigService* remote;
    engine::MainThreadQueue* mainThread;
};

Context context() {
    return Context{state().shared, &Analytics::instance(), &RemoteConfigService::instance(),
                   &engine::Engine::current().mainThread()};
}

void eventLogin(Analytics& analytics) { analytics.logEvent(std::string(Analytics::kEventLogin)); }

void fetchDataAsync(const Context& c) {
    engine::Log::info("FetchDataAsync: fetching remote config");
    // Each step starts from the previous one's completion, so settings and defaults are in place
    // before the fetch. Every lambda copies the context, since this function has returned by the
    // time they run.
    c.remote->setConfigSettings({10000, 1000}, [c] {
        c.remote->setDefaults({}, [c] {
            // The fetch result is not examined: the load runs either way and publishes whatever
            // values the service holds.
            c.remote->fetchAndActivate([c](const engine::services::FetchResult&) {
                // LoadRemoteConfig uses per-run state and raises an event to listeners, so it has
                // to run on the main thread.
                c.mainThread->post([] { FirebaseManager::LoadRemoteConfig(); });
            });
        });
    });
}

void initRemoteConfig(const Context& c) {
    engine::Log::info("InitRemoteConfig");
    fetchDataAsync(c);
}

}  // namespace

std::atomic<bool>& FirebaseManager::firebaseInitialized() { return state().shared->firebaseInitialized; }
std::map<std::string, std::string>& FirebaseManager::defaultConfig() { return state().defaultConfig; }
engine::Event<>& FirebaseManager::eventRemoteConfigLoaded() { return state().eventRemoteConfigLoaded; }

void FirebaseManager::Init() { _InitFirebase(); }

void FirebaseManager::_InitFirebase() {
    engine::Log::info("FirebaseManager Init");
    Context c = context();
    // Covers starting the check; an exception in a callback that runs later is outside this try.
    try {
        c.analytics->checkAndFixDependencies([c](engine::services::DependencyStatus status) {
            std::string name(engine::services::dependencyStatusName(status));
            engine::Log::info("InitFirebase Success: " + name);
            if (status != engine::services::DependencyStatus::Available) {
                c.shared->firebaseInitialized = false;
                engine::Log::error("Could not resolve all Firebase dependencies: " + name);
                return;
            }
            c.shared->firebaseInitialized = true;
            eventLogin(*c.analytics);
            initRemoteConfig(c);
        });
    } catch (const std::exception& e) {
        engine::Log::error(std::string("FirebaseManager Init failed: ") + e.what());
    }
}

void FirebaseManager::EventLogin() { eventLogin(Analytics::instance()); }

void FirebaseManager::Log(const std::string& key) {
    // Events sent before the dependency check has succeeded are dropped, not queued.
    if (!firebaseInitialized()) return;
    Analytics::instance().logEvent(key, {{"success", std::int64_t{1}}});
}

void FirebaseManager::InitRemoteConfig() { initRemoteConfig(context()); }

void FirebaseManager::FetchDataAsync() { fetchDataAsync(context()); }

void FirebaseManager::LoadRemoteConfig() {
    engine::Log::info("LoadRemoteConfig");
    RemoteConfigService& remote = RemoteConfigService::instance();
    std::map<std::string, std::string> values;
    for (const std::string& key : remote.keys()) values[key] = remote.value(key).asString();
    auto config = std::make_shared<RemoteConfig>(RemoteConfig::FromValues(values));
    // Decoding comes before SetConfig so that readers never receive a half-prepared config.
    config->DecodeData();
    RemoteConfig::SetConfig(config);
    engine::Log::info("LoadRemoteConfig Complete: " + config->ToJson());
    // Raised last, so listeners that read RemoteConfig already see the new values.
    if (!eventRemoteConfigLoaded().empty()) eventRemoteConfigLoaded().raise();
}

std::string FirebaseManager::GetStringValueConfig(const std::string& key, const std::string& def) {
    try {
        std::string text = RemoteConfigService::instance().value(key).asString();
        // An empty text counts as unset and gives def; the defaultConfig map is consulted only
        // when the service throws.
        return text.empty() ? def : text;
    } catch (const std::exception&) {
        try {
            auto& defaults = defaultConfig();
            auto it = defaults.find(key);
            return it != defaults.end() ? it->second : def;
        } catch (const std::exception& e) {
            engine::Log::error(std::string("GetStringValueConfig: ") + e.what());
            return def;
        }
    }
}

int FirebaseManager::GetIntValueConfig(const std::string& key, int def) {
    try {
        return static_cast<int>(RemoteConfigService::instance().value(key).asLong());
    } catch (const std::exception&) {
        // Unlike the string getter, the numeric and bool getters skip defaultConfig and go
        // straight to the caller's default.
        return def;
    }
}

bool FirebaseManager::GetBoolValueConfig(const std::string& key, bool def) {
    try {
        return RemoteConfigService::instance().value(key).asBool();
    } catch (const std::exception&) {
        return def;
    }
}

float FirebaseManager::GetFloatValueConfig(const std::string& key, float def) {
    try {
        return static_cast<float>(RemoteConfigService::instance().value(key).asDouble());
    } catch (const std::exception&) {
        return def;
    }
}

}  // namespace Velto
