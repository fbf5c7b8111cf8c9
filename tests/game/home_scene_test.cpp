/*
 * Boots the real home scene, where the other home tests build their own objects, and checks that
 * its parts are wired together and that the curtain covers scene changes. HomeSceneTest supplies
 * the engine, and HomeCurtainTest runs one curtain check for each button that leaves the scene.
 * Preferences must be written before boot(), because the scene reads them as it starts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LoadingUI.h"
#include "engine/ui/button.h"
#include "engine/core/core.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/home_scene.h"
#include "support/engine_fixture.h"

namespace {

class HomeSceneTest : public testing_support::EngineTest {};

TEST_F(HomeSceneTest, TheHouseOpensWithItsAvatarWalkersAndRoster) {
    engine::Log::setEcho(false);
    engine::Prefs::setInt("Open Room", 1);
    scenes::registerAll(engine(), scenes::kHomeScene);
    engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
    // Gives the scene time to start up, build its walking mesh and place its characters.
    seconds(3);
    MainManager* house = MainManager::instance();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->listRooms.size(), 4u);
    EXPECT_TRUE(house->listRooms[1]->gameObject()->activeSelf());
    EXPECT_FALSE(house->listRooms[2]->gameObject()->activeSelf());
    EXPECT_TRUE(house->Surface2D->hasMesh());
    EXPECT_TRUE(house->character->agent->isOnNavMesh());
    // The avatar starts in room 0 although room 1 is the newest one open.
    EXPECT_EQ(house->character->room.get(), house->listRooms[0].get());
    int walkers = 0, missions = 0;
    for (auto* npc : engine::findObjectsOfType<NPCsUtilitis>()) {
        walkers += npc->npcType == Zet::NPC::Moving ? 1 : 0;
        // Each mission character takes its level record from its spot.
        if (npc->npcType == Zet::NPC::Base) {
            ++missions;
            ASSERT_NE(npc->level, nullptr);
            EXPECT_EQ(npc->cName, npc->level->cName);
        }
    }
    EXPECT_EQ(walkers, 3);
    // One for each shipped level record.
    EXPECT_EQ(missions, 6);
    ASSERT_NE(NpcManager::Instance(), nullptr);
    int shown = 0;
    // Checks how many buttons show, not which: with room 1 open, just one further room may be on
    // offer.
    for (auto* b : engine::findObjectsOfType<OpenRoomBtn>(true)) shown += b->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

// Returns the first match, or null if no button has that name, so callers must check before
// pressing.
engine::Button* buttonNamed(std::string_view name) {
    for (auto* b : engine::findObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

bool curtainShown() {
    Zet::SceneLoading* loading = Zet::SceneLoading::instance();
    // Uses activeInHierarchy, so a curtain under an inactive parent counts as hidden. A missing
    // curtain also gives false.
    return loading && loading->loading && loading->loading->gameObject()->activeInHierarchy();
}

std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }

struct CurtainCase {
    const char* button;
    const char* scene;
};

// GoogleTest finds this by its name and uses it to print a failing case as readable text instead
// of raw bytes.
void PrintTo(const CurtainCase& c, std::ostream* os) { *os << c.button << " to " << c.scene; }

class HomeCurtainTest : public HomeSceneTest, public testing::WithParamInterface<CurtainCase> {};

// The curtain is up on the first frame and gone after a second. A press lowers it again, and the
// next scene may load only after that.
TEST_P(HomeCurtainTest, TheCurtainLiftsOnEntryAndFallsBeforeTheNextScene) {
    engine::Log::setEcho(false);
    scenes::registerAll(engine(), scenes::kHomeScene);
    engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
    step();
    // Needed first: without an instance curtainShown() is false, and the later check for a lifted
    // curtain would pass for the wrong reason.
    ASSERT_NE(Zet::SceneLoading::instance(), nullptr);
    EXPECT_EQ(Zet::SceneLoading::instance()->id, static_cast<int>(Zet::LoadingType::Main));
    EXPECT_TRUE(curtainShown());
    seconds(1.0f);
    EXPECT_FALSE(curtainShown());

    engine::Button* button = buttonNamed(GetParam().button);
    ASSERT_NE(button, nullptr);
    button->onClick.raise();
    step();
    EXPECT_TRUE(curtainShown());
    EXPECT_TRUE(Zet::SceneLoading::instance()->loading->isLowering());
    // A second press while it falls changes nothing.
    button->onClick.raise();
    // The home scene is still active 2.3 s after the press, and the next one has taken over by 3.6
    // s.
    seconds(2.3f);
    EXPECT_EQ(activeScene(), scenes::kHomeScene);
    seconds(1.3f);
    EXPECT_EQ(activeScene(), GetParam().scene);
}

// The button name doubles as the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, HomeCurtainTest,
                         testing::Values(CurtainCase{"Decor", "DecorScene"}, CurtainCase{"AddNpc", "Game"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
