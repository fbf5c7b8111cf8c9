#pragma once
// The pool of copies of one template: copies are activated when taken and deactivated when
// given back; copies beyond the most kept are destroyed.

#include <concepts>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Korbit/Runtime/Pool/PoolPrefabConfig.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/object_pool.h"
#include "engine/core/template.h"

namespace framework {

template <Build B>
class PoolPrefabGlobal;

template <Build B>
class PoolPrefab : public engine::ObjectPool<engine::Handle<engine::GameObject>> {
    using Pool = engine::ObjectPool<engine::Handle<engine::GameObject>>;

public:
    using ConfigType = PoolPrefabConfig<B>;

    // Initial capacity 10, at most 10000 inactive copies, none made in advance.
    explicit PoolPrefab(engine::TemplateRef prefab) : Pool(steps(requirePrefab(prefab), nullptr), true, 10, 10000) {}
    // The config's capacities; spawnAtStart copies are made and given back at once.
    explicit PoolPrefab(std::shared_ptr<const ConfigType> config)
        : Pool(steps(requirePrefab(requireConfig(config)->prefab()), config), true, config->spawnCapacity(),
               config->spawnCapacityMax()),
          _config(std::move(config)) {
        std::vector<engine::Handle<engine::GameObject>> made;
        for (int i = 0; i < _config->spawnAtStart(); ++i) made.push_back(get());
        for (auto& copy : made) release(copy);
    }

    // The config, empty for a pool built from a bare template (the Vantel build spells it config).
    const std::shared_ptr<const ConfigType>& Config() const requires std::same_as<B, KorbitBuild> { return _config; }
    const std::shared_ptr<const ConfigType>& config() const requires std::same_as<B, VantelBuild> { return _config; }

private:
    template <Build> friend class PoolPrefabGlobal;

    static const engine::TemplateRef& requirePrefab(const engine::TemplateRef& prefab) {
        if (!prefab) throw std::invalid_argument("PoolPrefab needs a template");
        return prefab;
    }
    static const std::shared_ptr<const ConfigType>& requireConfig(const std::shared_ptr<const ConfigType>& config) {
        if (!config) throw std::invalid_argument("PoolPrefab needs a config");
        return config;
    }
    static Pool::Steps steps(engine::TemplateRef prefab, std::shared_ptr<const ConfigType> config) {
        bool persistent = config && config->dontDestroyOnLoad();
        Pool::Steps s;
        s.create = [prefab, persistent] {
            engine::GameObject* copy = prefab->instantiate();
            if (persistent) engine::dontDestroyOnLoad(copy);
            return engine::Handle<engine::GameObject>(copy);
        };
        s.onGet = [](engine::Handle<engine::GameObject>& copy) { copy->setActive(true); };
        s.onRelease = [](engine::Handle<engine::GameObject>& copy) { copy->setActive(false); };
        s.onDiscard = [](engine::Handle<engine::GameObject>& copy) {
            if (copy) engine::destroy(copy.get());
        };
        return s;
    }

    std::shared_ptr<const ConfigType> _config;
};

}  // namespace framework

namespace Korbit {
using PoolPrefab = framework::PoolPrefab<framework::KorbitBuild>;
}
