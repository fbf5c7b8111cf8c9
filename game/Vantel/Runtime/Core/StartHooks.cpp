#include "Vantel/Runtime/Core/StartHooks.h"

#include "Vantel/Runtime/Mono/MonoCallback.h"
#include "Vantel/Runtime/Pool/PoolPrefabGlobal.h"

namespace Vantel {

void RegisterStartHooks(engine::Engine& engine) {
    // The hub exists from start-up on, before any scene component starts.
    engine.addStartHook([] { MonoCallback::instance(); });
    // Non-persistent template pools are emptied at every active-scene change.
    engine.addStartHook([] { PoolPrefabGlobal::Init(); });
}

}  // namespace Vantel
