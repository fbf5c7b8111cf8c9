#include "scenes/build_list.h"

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "engine/core/core.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/dressup_scene.h"
#include "scenes/framework_templates.h"
#include "scenes/game_ui_templates.h"
#include "scenes/splash_scene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    registerFrameworkTemplates();
    registerGameUiTemplates();
    registerCostumeTemplates();
    registerCharacterTemplates();
    Korbit::RegisterStartHooks(engine);
    Vantel::RegisterStartHooks(engine);
    // The costume catalogue is indexed before any scene component starts.
    engine.addStartHook(Game::FactoryCostume::InitOnRuntime);
    engine.scenes().add("Splash", buildSplashScene);
    engine.scenes().add(std::string(kDressUpScene), buildDressUpScene);
}

}  // namespace scenes
