#pragma once
// Marks a template whose copies survive scene loads: at every active-scene change a copy in use
// goes back to its pool.

#include <memory>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Korbit/Runtime/Pool/PoolPrefabGlobal.h"

namespace framework {

template <Build B>
class PoolPrefabItem : public MonoCached<B> {
public:
    std::shared_ptr<const PoolPrefabConfig<B>> _config;

protected:
    void start() override {
        if (!_config || !_config->dontDestroyOnLoad()) return;
        if (auto* hub = MonoCallback<B>::instance())
            hub->eventActiveSceneChanged.add(this, &PoolPrefabItem::OnActiveSceneChanged);
    }

private:
    void OnActiveSceneChanged(engine::Scene, engine::Scene) {
        if (this->gameObjectCached()->activeInHierarchy()) PoolPrefabGlobal<B>::Release(_config, this->gameObjectCached());
    }
};

}  // namespace framework

namespace Korbit {
using PoolPrefabItem = framework::PoolPrefabItem<framework::KorbitBuild>;
}
