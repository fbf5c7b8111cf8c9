#pragma once
// The registry of template pools, one per template, made on first use; at every active-scene
// change it empties the pools whose copies do not survive scene loads.

#include <map>
#include <memory>
#include <span>

#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Korbit/Runtime/Pool/PoolPrefab.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace framework {

template <Build B>
class PoolPrefabGlobal {
public:
    using Pool = PoolPrefab<B>;
    using Config = PoolPrefabConfig<B>;
    using ConfigPtr = std::shared_ptr<const Config>;

    // Makes a pool for each config whose template has none yet, in order.
    static void Construct(std::span<const ConfigPtr> configs) {
        for (const ConfigPtr& config : configs)
            if (config && config->prefab() && !lookup().contains(config->prefab().get())) GetPool(config);
    }

    // The pool of the config's template, made from the config on first use.
    static Pool& GetPool(const ConfigPtr& config) {
        if (!config || !config->prefab()) throw std::invalid_argument("PoolPrefabGlobal needs a config with a template");
        auto& pools = lookup();
        auto it = pools.find(config->prefab().get());
        if (it == pools.end()) it = pools.emplace(config->prefab().get(), std::make_unique<Pool>(config)).first;
        return *it->second;
    }
    // The pool of the template, made from the bare template on first use.
    static Pool& GetPool(const engine::TemplateRef& prefab) {
        if (!prefab) throw std::invalid_argument("PoolPrefabGlobal needs a template");
        auto& pools = lookup();
        auto it = pools.find(prefab.get());
        if (it == pools.end()) it = pools.emplace(prefab.get(), std::make_unique<Pool>(prefab)).first;
        return *it->second;
    }

    // A copy from the pool, activated.
    static engine::GameObject* Get(const ConfigPtr& config) { return GetPool(config).get().get(); }
    static engine::GameObject* Get(const engine::TemplateRef& prefab) { return GetPool(prefab).get().get(); }
    // Gives a copy back, deactivated; a copy given back twice throws engine::PoolReleaseError.
    static void Release(const ConfigPtr& config, engine::GameObject* copy) { GetPool(config).release(copy); }
    static void Release(const engine::TemplateRef& prefab, engine::GameObject* copy) { GetPool(prefab).release(copy); }

    // Start routine: listens to the hub's active-scene changes (creating the hub).
    static void Init() {
        if (auto* hub = MonoCallback<B>::instance())
            hub->eventActiveSceneChanged.add([](engine::Scene, engine::Scene) { OnActiveSceneChanged(); });
    }

private:
    // Templates are keyed by identity and kept alive by their pools.
    using Lookup = std::map<const engine::Template*, std::unique_ptr<Pool>>;
    struct Statics {
        Lookup _poolLookup;
    };
    static Lookup& lookup() { return engine::Engine::current().perRun<Statics>()._poolLookup; }

    // The unloaded scene destroyed the inactive copies of these pools; the next get makes new ones.
    static void OnActiveSceneChanged() {
        for (auto& [prefab, pool] : lookup())
            if (!pool->_config || !pool->_config->dontDestroyOnLoad()) pool->clear();
    }
};

}  // namespace framework

namespace Korbit {
using PoolPrefabGlobal = framework::PoolPrefabGlobal<framework::KorbitBuild>;
}
