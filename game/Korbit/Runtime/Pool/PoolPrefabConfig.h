#pragma once
// Designer settings of one template pool: the template, whether copies survive scene loads, how
// many are made in advance, the initial capacity and the most inactive copies kept.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/template.h"
#include "engine/resources/resources.h"

namespace framework {

template <Build B>
class PoolPrefabConfig : public engine::Asset {
public:
    PoolPrefabConfig() = default;
    explicit PoolPrefabConfig(engine::TemplateRef prefab, bool dontDestroyOnLoad = false, int spawnAtStart = 0,
                              int spawnCapacity = 10, int spawnCapacityMax = 1000)
        : _prefab(std::move(prefab)),
          _dontDestroyOnLoad(dontDestroyOnLoad),
          _spawnAtStart(spawnAtStart),
          _spawnCapacity(spawnCapacity),
          _spawnCapacityMax(spawnCapacityMax) {}

    const engine::TemplateRef& prefab() const { return _prefab; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    int spawnAtStart() const { return _spawnAtStart; }
    int spawnCapacity() const { return _spawnCapacity; }
    int spawnCapacityMax() const { return _spawnCapacityMax; }

    // "_prefab" names a registered template; missing fields keep their defaults.
    friend void from_json(const nlohmann::json& j, PoolPrefabConfig& c) {
        if (auto it = j.find("_prefab"); it != j.end() && it->is_string())
            c._prefab = engine::Template::find(it->template get<std::string>());
        c._dontDestroyOnLoad = j.value("_dontDestroyOnLoad", c._dontDestroyOnLoad);
        c._spawnAtStart = j.value("_spawnAtStart", c._spawnAtStart);
        c._spawnCapacity = j.value("_spawnCapacity", c._spawnCapacity);
        c._spawnCapacityMax = j.value("_spawnCapacityMax", c._spawnCapacityMax);
    }

private:
    engine::TemplateRef _prefab;
    bool _dontDestroyOnLoad = false;
    int _spawnAtStart = 0;
    int _spawnCapacity = 10;
    int _spawnCapacityMax = 1000;
};

}  // namespace framework

namespace Korbit {
using PoolPrefabConfig = framework::PoolPrefabConfig<framework::KorbitBuild>;
}
