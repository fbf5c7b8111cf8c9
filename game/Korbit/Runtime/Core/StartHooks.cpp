#include "Korbit/Runtime/Core/StartHooks.h"

#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Korbit/Runtime/Pool/PoolPrefabGlobal.h"
#include "Korbit/Runtime/Utilities/Scene/SceneLoader.h"
#include "Korbit/Runtime/Utilities/UI/UtilsGUI.h"
#include "Korbit/Runtime/Utilities/World/WorldCanvas.h"
#include "engine/core/app.h"
#include "engine/store/file.h"

namespace Korbit {

void RegisterStartHooks(engine::Engine& engine) {
    // Writes cut short by a kill leave their temporary files; nothing else would remove them.
    engine.addStartHook([] { engine::store::removeStaleTemporaries(engine::Application::persistentDataPath()); });
    // The hub exists from start-up on, before any scene component starts.
    engine.addStartHook([] { MonoCallback::instance(); });
    // Non-persistent template pools are emptied at every active-scene change.
    engine.addStartHook([] { PoolPrefabGlobal::Init(); });
    engine.addStartHook([] { UtilsGUI::Initialize(); });
    engine.addStartHook([] { WorldCanvasManager::Init(); });
    // The scene-transition curtain, when the settings name one; last, so the GUI defaults above
    // pick the scene's own canvases rather than the curtain's.
    engine.addStartHook([] { SceneLoaderHelper::LazyInit(); });
}

}  // namespace Korbit
