#include "scenes/build_list.h"

#include "engine/core/core.h"
#include "scenes/demo_scene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    engine.scenes().add("Demo", buildDemoScene);
}

}  // namespace scenes
