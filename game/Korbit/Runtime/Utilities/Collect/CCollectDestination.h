#pragma once
// Where collect items fly to: registers itself as the current destination of its config while
// enabled and reports the arrivals, so a counter can count up in step.

#include <memory>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Korbit {

class CCollectDestination : public MonoCached {
public:
    // Where items fly to; empty: the destination's own transform.
    engine::Handle<engine::Transform> _target;
    std::shared_ptr<const CCollectConfig> _config;

    // An effect toward this destination started, with the collected amount.
    engine::Event<int> eventReturnBegin;
    // An item arrived: the share of the expected items that have, 1 for the last.
    engine::Event<float> eventReturn;
    // An effect finished.
    engine::Event<> eventReturnEnd;

    engine::Vec3 position();
    const CCollectConfig* config() const { return _config.get(); }

    void ReturnBegin(int valueCount, int spawnCount);
    void Return();
    void ReturnEnd();
    // Items that will not arrive after all (they died on the way or were never made).
    void ReturnCancel(int count);

    int returnExpect() const { return _returnExpect; }
    int returnCount() const { return _returnCount; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int _returnExpect = 0;
    int _returnCount = 0;
};

// The destinations of each config, most recently enabled on top.
class CCollectDestinationHelper {
public:
    static void Push(CCollectDestination* destination);
    // Takes this destination off its config's stack, wherever it stands.
    static void Pop(CCollectDestination* destination);
    // The top live destination of the config, or null.
    static CCollectDestination* Get(const CCollectConfig* config);
};

}  // namespace Korbit
