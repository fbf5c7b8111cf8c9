/*
 * Gives dress-up tests a filled content folder and short ways to open the scene, find its cells
 * and tabs, and read what is worn. The constructor copies the content before anything is booted. A
 * test then sets gems, saved outfits or ads and calls openScene, which registers the start hooks
 * and the scene, boots the engine and runs it for 0.6 s. The helpers that read the character, the
 * grid or the tabs work on live scene objects and static state, so they need an open scene.
 */
#pragma once
// The dress-up scene booted over the SDK's ad-network stand-in, with the shipped costume
// catalogue, character skeleton and sounds copied into the test's content folder.

#include <filesystem>
#include <string>
#include <vector>

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpGrid.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpGridItem.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTab.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTabItem.h"
#include "ads_fixture.h"
#include "engine/store/prefs.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/dressup_scene.h"

namespace dressup_test {

class DressUpTest : public game_ads_test::GameAdsTest {
protected:
    DressUpTest() {
        // The static initialiser runs both registrations once per process, however many fixtures
        // are built.
        static const bool registered = (scenes::registerCostumeTemplates(), scenes::registerCharacterTemplates(), true);
        (void)registered;
        const std::filesystem::path shipped = std::filesystem::path(HM_CONTENT_DIR) / "Resources";
        for (const char* part : {"ScriptableObjectSingletons/Game.FactoryCostume.json", "ScriptableObjectSingletons/Game.FactoryAudio.json",
                                 "Skeletons", "Audio"}) {
            auto to = content_.path() / "Resources" / part;
            // The parent folder must exist before the copy. The recursive option matters for the
            // two folders; the two JSON entries are single files.
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(shipped / part, to, std::filesystem::copy_options::recursive);
        }
    }

    // Loads the scene and lets it settle; the ads are started first when asked for.
    void openScene() {
        Korbit::RegisterStartHooks(engine());
        Vantel::RegisterStartHooks(engine());
        engine().addStartHook(Game::FactoryCostume::InitOnRuntime);
        engine().scenes().add(std::string(scenes::kDressUpScene), scenes::buildDressUpScene);
        engine().boot(engine().scenes().buildIndexOf(scenes::kDressUpScene));
        runFor(0.6f);
    }

    static void setGems(int gems) { engine::Prefs::setInt("Gem", gems); }
    static int gems() { return engine::Prefs::getInt("Gem", 0); }
    static Game::CharacterSkin& worn() { return *Game::DressUpCharacter::skin(); }
    static Game::Costume* costume(const std::string& skin) { return Game::FactoryCostume::GetCostume(skin); }
    static std::string wornSkin(Game::CostumeType type) {
        // An empty text means that nothing of this type is worn.
        Game::Costume* c = worn().GetCostume(type);
        return c ? c->skin() : std::string();
    }

    // Shows the type in the grid and answers the cell of a costume.
    Game::DressUpGridItem* cellOf(const std::string& skin) {
        // The skin must be in the catalogue, because its type is read at once. Only a costume that
        // has a live cell after the switch can be found; otherwise the test fails here and gets
        // null.
        Game::Costume* wanted = costume(skin);
        Game::DressUpTab::costumeType().setValue(wanted->type());
        tick();
        for (auto* item : engine::findObjectsOfType<Game::DressUpGridItem>())
            if (item->costume() == wanted) return item;
        ADD_FAILURE() << "no cell shows " << skin;
        return nullptr;
    }
    Game::DressUpTabItem* tabOf(Game::CostumeType type) {
        for (auto* item : engine::findObjectsOfType<Game::DressUpTabItem>())
            if (item->costumeType() == type) return item;
        return nullptr;
    }
    // Calls the button's listeners directly, without a pointer or hit test, so the Button must sit
    // on the component's own object.
    static void click(engine::Component* c) { c->getComponent<engine::Button>()->onClick.raise(); }
    // Reads the object's own flag, not that of its parents; a null handle counts as not shown.
    static bool shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
};

}  // namespace dressup_test
