/*
 * Hands the engine everything it needs before the first scene: object templates, start hooks and
 * the scene list. Templates are registered first, then the hooks, then the scenes, whose order of
 * adding gives their build index. The splash takes index 0 and the others follow in list order,
 * unless the caller pulls one forward.
 */
#include "scenes/build_list.h"

#include <string>
#include <utility>
#include <vector>

#include "Korbit/Game/GameMasterInit.h"
#include "Korbit/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "engine/core/core.h"
#include "scenes/boot_scene.h"
#include "scenes/character_templates.h"
#include "scenes/cleaner_scene.h"
#include "scenes/cleaner_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/decor_scene.h"
#include "scenes/dressup_scene.h"
#include "scenes/framework_templates.h"
#include "scenes/game_ui_templates.h"
#include "scenes/home_scene.h"
#include "scenes/home_templates.h"
#include "scenes/level_scene.h"
#include "scenes/prop_templates.h"
#include "scenes/roomsort_scene.h"
#include "scenes/splash_scene.h"

namespace scenes {

void registerAll(engine::Engine& engine, std::string_view afterSplash) {
    registerFrameworkTemplates();
    registerGameUiTemplates();
    registerCostumeTemplates();
    registerCharacterTemplates();
    registerRoomSortTemplates();
    registerPropTemplates();
    registerCleanerTemplates();
    registerDecorTemplates();
    registerHomeTemplates();
    registerLevelTemplates();
    Korbit::RegisterStartHooks(engine);
    Vantel::RegisterStartHooks(engine);
    // The saved music, sound and vibration settings apply before any scene component starts.
    Game::GameMasterInit::Register(engine);
    // The costume catalogue is indexed before any scene component starts.
    engine.addStartHook(Game::FactoryCostume::InitOnRuntime);
    // The splash loads build index 1: the boot screen, which loads the dress-up scene.
    const std::vector<std::pair<std::string, void (*)()>> list = {
        {std::string(kBootScene), buildBootScene},
        {std::string(kDressUpScene), buildDressUpScene},
        {std::string(kRoomSortScene), buildRoomSortScene},
        {std::string(kDecorScene), buildDecorScene},
        {std::string(kHomeScene), buildHomeScene},
        {std::string(kCleanerScene), buildCleanerScene},
        {std::string(kLevelScene), buildLevelScene},
    };
    engine.scenes().add("Splash", buildSplashScene);
    // Two passes over one list: the first adds the requested scene, the second adds the others in
    // their usual order. With "CleanerScene" the result is Splash, CleanerScene, Boot and then the
    // rest. With an empty or unknown name the first pass adds nothing and Boot stays at index 1.
    for (const auto& [name, build] : list)
        if (name == afterSplash) engine.scenes().add(name, build);
    for (const auto& [name, build] : list)
        if (name != afterSplash) engine.scenes().add(name, build);
}

}  // namespace scenes
