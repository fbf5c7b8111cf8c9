#include "scenes/build_list.h"

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "engine/core/core.h"
#include "scenes/framework_templates.h"
#include "scenes/placeholder_scene.h"
#include "scenes/splash_scene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    registerFrameworkTemplates();
    Korbit::RegisterStartHooks(engine);
    Vantel::RegisterStartHooks(engine);
    engine.scenes().add("Splash", buildSplashScene);
    engine.scenes().add("Placeholder", buildPlaceholderScene);
}

}  // namespace scenes
