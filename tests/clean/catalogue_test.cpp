/*
 * Checks the game's shipped data against the code that uses it. The first two tests open level 20
 * to get a running DataManager, then look at its item index and at every level's references. The
 * last test plays levels 0 to 5 from opening to the final unpacked item and expects no logged
 * error.
 */
#include <gtest/gtest.h>

#include <set>

#include "clean/clean_fixture.h"

namespace clean_test {
namespace {

using Zet::PropClass;

TEST_F(CleanTest, TheStoreIndexesTheCleaningItemsByClassInFileOrder) {
    writeLevel(20);
    openLevel(20, 0.1f);
    DataManager& store = *DataManager::instance();
    // These counts describe the shipped items, so adding or removing one means changing them here.
    EXPECT_EQ(store.levelItem.size(), 26u);
    EXPECT_EQ(store.itemDictionary.size(), 16u);
    ASSERT_EQ(store.itemDictionary.at(PropClass::Bed).size(), 3u);
    // at() throws on a missing key, so this also shows that a class without items still has an
    // entry.
    EXPECT_TRUE(store.itemDictionary.at(PropClass::Paint).empty());
    for (const auto& [pClass, items] : store.itemDictionary)
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->pClass, pClass);
            // An item's id is its position within its class, not in the whole store. That is why
            // Bed with id 1 is "Bed 2" below, and why 3 is already out of range for three beds.
            EXPECT_EQ(items[i]->id, static_cast<int>(i));
        }
    ASSERT_TRUE(store.ItemTemplate(PropClass::Bed, 1));
    EXPECT_EQ(store.ItemTemplate(PropClass::Bed, 1)->name(), "LevelItem/Bed 2");
    EXPECT_FALSE(store.ItemTemplate(PropClass::Bed, 3));
    EXPECT_FALSE(store.ItemTemplate(PropClass::Bed, -1));
}

TEST_F(CleanTest, EveryShippedLevelNamesItemsRoomsAndOptionsTheStoreHas) {
    writeLevel(20);
    openLevel(20, 0.1f);
    DataManager& store = *DataManager::instance();
    std::set<int> ids;
    // Gathered over all levels, so the test fails if the shipped data no longer contains one of
    // these kinds of level or row.
    bool oneTileWithoutGarbage = false, severalTilesWithoutGarbage = false, reward = false, start = false, gifts = false;
    for (const auto& level : engine::Resources::loadAll<ModeLevelData>("Data/Levels")) {
        // rfind with position 0 can match only at the start, so this skips just the names that
        // begin with "Test".
        if (level->name.rfind("Test", 0) == 0) continue;
        SCOPED_TRACE(level->name);
        ids.insert(level->id);
        EXPECT_TRUE(level->room);
        for (int t : level->tiles) EXPECT_LT(t, static_cast<int>(store.Tile.size()));
        for (int p : level->paints) EXPECT_LT(p, static_cast<int>(store.Paint.size()));
        for (const ItemModeLevel& row : level->listItems) {
            EXPECT_TRUE(row.item);
            if (row.isReward) {
                EXPECT_TRUE(row.rewardItem);
            }
            reward |= row.isReward;
            start |= row.haveStartPositon;
        }
        for (const ItemModeLevel& row : level->giftBoxItems) EXPECT_TRUE(row.item);
        gifts |= !level->giftBoxItems.empty();
        oneTileWithoutGarbage |= level->garbages == -1 && level->tiles.size() == 1;
        severalTilesWithoutGarbage |= level->garbages == -1 && level->tiles.size() > 1;
    }
    EXPECT_TRUE(ids.count(0));
    EXPECT_TRUE(oneTileWithoutGarbage);
    EXPECT_TRUE(severalTilesWithoutGarbage);
    EXPECT_TRUE(reward && start && gifts);
}

}  // namespace
}  // namespace clean_test

namespace clean_test {
namespace {

class ShippedLevel : public CleanTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, OpensAndHandsOutItsItemsWithoutAnError) {
    // Capturing starts before the level opens, so errors from loading count too.
    engine::Log::Capture log;
    openLevel(GetParam());
    ASSERT_TRUE(manager().currentLevel);
    // Levels may begin at different phases and may have no painting step, so each stage is played
    // only when the level is in it; all must arrive at phase 3.
    if (phase() == 0) hub().ClearAllTrash();
    removeOldFurniture();
    if (phase() == 2) paintAndTile();
    ASSERT_EQ(phase(), 3);
    runFor(2);
    openBox();
    for (std::size_t i = 0; i < manager().currentLevel->listItems.size(); ++i) {
        // A reward row is claimed by tapping the box and taking the reward without an ad; other
        // rows are simply taken out.
        if (manager().currentLevel->listItems[i].isReward) {
            tap(*room().decorBox);
            manager().NoAdsRewardItem();
            runFor(0.5f);
        } else {
            takeItem();
        }
    }
    // Decorations and rows are matched by index below, so their numbers have to agree first.
    ASSERT_EQ(room().decorations.size(), manager().currentLevel->listItems.size());
    // A row that places itself lands on a marker of its kind: the player is not marked down for it.
    for (std::size_t i = 0; i < room().decorations.size(); ++i)
        if (manager().currentLevel->listItems[i].haveStartPositon) {
            EXPECT_TRUE(room().decorations[i]->rightPlace) << "row " << i;
        }
    std::set<std::string> errors;
    for (const auto& entry : log.entries())
        if (entry.level == engine::LogLevel::Error) errors.insert(entry.message.substr(0, 120));
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// Each number becomes a test of its own, so one broken level does not hide the others.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(0, 1, 2, 3, 4, 5));

}  // namespace
}  // namespace clean_test
