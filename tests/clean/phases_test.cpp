/*
 * Opens the scene by name and plays a level from sorting to the final check, looking at the phase
 * number and targets on the way. The stored level id selects the record, and the record's room and
 * lists determine how many units each phase needs. Finishing one phase enables the controls of the
 * next, so the steps have to be played in order.
 */
#include <gtest/gtest.h>

#include "clean/clean_fixture.h"

namespace clean_test {
namespace {

using Zet::GameplayPhase;

TEST_F(CleanTest, TheSceneOpensByNameOnTheStoredLevel) {
    writeLevel(20);
    openLevel(20);
    ASSERT_NE(CleanManager::instance(), nullptr);
    EXPECT_EQ(manager().curlevel, 20);
    ASSERT_TRUE(manager().currentLevel);
    EXPECT_EQ(manager().currentLevel->name, "Test 20");
    ASSERT_TRUE(manager().curLevel);
    EXPECT_EQ(room().boxs.size(), 2u);
    EXPECT_EQ(room().trashes.size(), 4u);
    // The targets by phase: two boxes to fill, one old piece to remove, three units for paint,
    // tile and done, and four decoration rows.
    EXPECT_EQ(manager().phaseProgress, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(manager().objectCount, 4);
    EXPECT_EQ(phase(), 0);
    // The canvas and the grid system must refer to the same room as the manager, otherwise input
    // and placement would act on different objects.
    EXPECT_EQ(CleanCanvasManager::instance()->room, manager().curLevel);
    EXPECT_EQ(RoomGridSystem::instance()->floorGrid, room().floorGrid);
    EXPECT_EQ(RoomGridSystem::instance()->leftGrid, room().wallGrid[0]);
}

TEST_F(CleanTest, ALevelIdWithoutARecordIsLoggedAndTheCurtainGoesHome) {
    openLevel(977, 0.5f);
    // Without a record there is no level to play, so this test must not use the helpers that reach
    // into the room.
    EXPECT_FALSE(manager().currentLevel);
    runFor(5);
    EXPECT_EQ(engine().scenes().activeScene().name, "MainScene");
}

// Two boxes, one old piece, two tiles and four decoration rows.
TEST_F(CleanTest, ThePhasesRunToTheFinalCheckWithTheirTargets) {
    writeLevel(20);
    openLevel(20);
    sortAllTrash();
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(manager().curProgress, 0);
    EXPECT_FALSE(manager().clearAll->gameObject()->activeSelf());
    removeOldFurniture();
    EXPECT_EQ(phase(), 2);
    paintAndTile();
    EXPECT_EQ(phase(), 3);
    ASSERT_TRUE(room().decorBox);
    // The decoration box has just appeared and needs time to settle before it is tapped.
    runFor(2);
    openBox();
    for (int i = 0; i < 4; ++i) {
        CleanerItem* item = takeItem();
        ASSERT_NE(item, nullptr);
        // The items go to x 1, 3, 5 and 7 in row 2, leaving a free column between them so that no
        // placement is refused for overlap.
        drag(*item, floorCell(2 * i + 1, 2));
    }
    EXPECT_EQ(phase(), CleanManager::FinalCheckPhase);
    EXPECT_TRUE(manager().lastCheck);
    // The final check gives the bar a new maximum of 5, replacing the decoration target of 4.
    EXPECT_FLOAT_EQ(manager().prog->slider->maxValue(), 5);
    EXPECT_TRUE(manager().btn_done->gameObject()->activeSelf());
}

}  // namespace
}  // namespace clean_test
