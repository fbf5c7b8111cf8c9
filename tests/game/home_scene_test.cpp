#include <gtest/gtest.h>

#include <string>

#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/OpenRoomBtn.h"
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
    seconds(3);
    MainManager* house = MainManager::instance();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->listRooms.size(), 4u);
    EXPECT_TRUE(house->listRooms[1]->gameObject()->activeSelf());
    EXPECT_FALSE(house->listRooms[2]->gameObject()->activeSelf());
    EXPECT_TRUE(house->Surface2D->hasMesh());
    EXPECT_TRUE(house->character->agent->isOnNavMesh());
    EXPECT_EQ(engine::findObjectsOfType<NPCsUtilitis>().size(), 3u);
    ASSERT_NE(NpcManager::Instance(), nullptr);
    int shown = 0;
    for (auto* b : engine::findObjectsOfType<OpenRoomBtn>(true)) shown += b->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

}  // namespace
