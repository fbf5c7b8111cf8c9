#include "scenes/build_list.h"

#include "engine/core/core.h"
#include "scenes/framework_templates.h"
#include "scenes/placeholder_scene.h"
#include "scenes/splash_scene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    registerFrameworkTemplates();
    engine.scenes().add("Splash", buildSplashScene);
    engine.scenes().add("Placeholder", buildPlaceholderScene);
}

}  // namespace scenes
