#pragma once
// One running collect-flight effect: spawns its items over the spawn time, waits until every item
// has landed, then tells the destination and the caller and removes itself.

#include <functional>
#include <memory>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class CCollectDestination;

class CCollect : public MonoCached {
public:
    void Construct(std::shared_ptr<const CCollectConfig> config, CCollectDestination* destination, int count,
                   std::function<void()> onComplete);
    // Makes one item at a local point of the effect.
    void Spawn(engine::Vec3 position);
    void StartCheckEmptyLoop();
    // Finishes once no item is left.
    void CheckEmpty();
    void Destruct();

protected:
    void onDestroy() override;

private:
    std::shared_ptr<const CCollectConfig> _config;
    engine::Handle<CCollectDestination> _destination;
    engine::Tween _tween;
    std::function<void()> _onComplete;
    int _unspawned = 0;
    bool _finished = false;
};

// Starts collect-flight effects.
class CCollectHelper {
public:
    // Effect for the collected amount `count` from a world position toward the config's current
    // destination; with none, onComplete is called at once.
    static void Spawn(const std::shared_ptr<const CCollectConfig>& config, int count, engine::Vec3 spawnPosition,
                      std::function<void()> onComplete);
};

}  // namespace Korbit
