// The data store's HUD step, its gem counts and the second room's opening in the scene.

#include <gtest/gtest.h>

#include "_Scripts/System/EventManager.h"
#include "data_manager_fixture.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"

namespace data_manager_test {
namespace {

using engine::Prefs;

// Short frames keep the timed checks below close to the moments they name.
constexpr float kDt = 1.0f / 60.0f;

TEST_F(DataManagerTest, HudShowsTheStarsInsideTheLevel) {
    // Level index 0 takes 5 of the 14 stars, which leaves 9 of the 10 that index 1 needs. The
    // label shows the index plus one, so it reads 2.
    engine::SaveStore::save("Star", std::vector<int>{14});
    Prefs::setInt("Gem", 42);
    auto* store = makeStore([](DataManager& s) { s.dataFile = shortTable(); }, true);
    step();
    EXPECT_FALSE(store->eff);
    EXPECT_EQ(hud.levelText->text(), "2");
    EXPECT_EQ(hud.progress->text(), "9/10");
    EXPECT_FLOAT_EQ(hud.bar->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(hud.bar->value(), 9.0f);
    EXPECT_EQ(hud.gem->text(), "42");
    EXPECT_FALSE(hud.gemEff->activeSelf());
}

TEST_F(DataManagerTest, HudAtTheFirstLevel) {
    makeStore([](DataManager& s) { s.dataFile = shortTable(); }, true);
    step();
    EXPECT_EQ(hud.levelText->text(), "1");
    EXPECT_EQ(hud.progress->text(), "0/5");
}

TEST_F(DataManagerTest, WithoutAHudTheStepOnlyReadsTheEffectKey) {
    Prefs::setInt("progressEff", 2);
    auto* store = makeStore();
    step();
    EXPECT_TRUE(store->eff);
}

// A stored progressEff of 0 starts the sequence after a win; in the tests that leave the key out,
// the HUD shows its final values at once. The count runs from PrevGem to Gem. The checks fall at
// about 1.9 s (still 100), 2.7 s (between), 3.6 s (180) and 4.7 s (bar filled). With 8 stars the
// bar ends on 8 - 5 = 3.
TEST_F(DataManagerTest, AfterAWinTheGemsCountUpFromTwoSeconds) {
    Prefs::setInt("progressEff", 0);
    Prefs::setInt("PrevGem", 100);
    Prefs::setInt("Gem", 180);
    engine::SaveStore::save("Star", std::vector<int>{8});
    makeStore([](DataManager& s) { s.dataFile = shortTable(); }, true);
    step();
    EXPECT_EQ(hud.gem->text(), "100");
    EXPECT_TRUE(hud.gemEff->activeSelf());
    seconds(1.9f, kDt);
    EXPECT_EQ(hud.gem->text(), "100");
    seconds(0.8f, kDt);
    const int midway = std::stoi(hud.gem->text());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 180);
    seconds(0.9f, kDt);
    EXPECT_EQ(hud.gem->text(), "180");

    // The bar fills from 3 s to 4.5 s.
    EXPECT_LT(hud.bar->value(), 3.0f);
    seconds(1.1f, kDt);
    EXPECT_FLOAT_EQ(hud.bar->value(), 3.0f);
    EXPECT_EQ(hud.progress->text(), "3/10");
}

TEST_F(DataManagerTest, ALevelUpShowsTheOldLevelThenPunchesToTheNewOne) {
    Prefs::setInt("progressEff", 0);
    Prefs::setInt("LevelUp", 1);
    engine::SaveStore::save("Star", std::vector<int>{7});
    makeStore([](DataManager& s) { s.dataFile = shortTable(); }, true);
    step();
    // The flag is used up by the first step, so the same level-up is not played again.
    EXPECT_EQ(Prefs::getInt("LevelUp", -1), 0);
    EXPECT_EQ(hud.levelText->text(), "1");
    EXPECT_EQ(hud.progress->text(), "");
    // 10 is what the new level needs. The bar stands there until the badge has punched, then drops
    // to the 7 - 5 = 2 stars already earned in that level.
    EXPECT_FLOAT_EQ(hud.bar->value(), 10.0f);

    seconds(2.8f, kDt);
    EXPECT_EQ(hud.levelText->text(), "1");
    EXPECT_NE(hud.badge->localScale().x, 1.0f);
    seconds(0.6f, kDt);
    EXPECT_EQ(hud.levelText->text(), "2");
    seconds(0.6f, kDt);
    EXPECT_FLOAT_EQ(hud.bar->value(), 2.0f);
    EXPECT_EQ(hud.progress->text(), "2/10");
    EXPECT_FLOAT_EQ(hud.badge->localScale().x, 1.0f);
}

// "Gem" changes at once; only the label counts, over the times of each operation.
TEST_F(DataManagerTest, BuyPropWritesTheBalanceAtOnceAndTheLabelCountsDown) {
    Prefs::setInt("Gem", 120);
    auto* store = makeStore({}, true);
    step();
    store->BuyProp(50);
    EXPECT_EQ(Prefs::getInt("Gem"), 70);
    seconds(0.25f, kDt);
    const int midway = std::stoi(hud.gem->text());
    EXPECT_LT(midway, 120);
    EXPECT_GT(midway, 70);
    // This makes 0.55 s in all, enough for the whole count of a purchase.
    seconds(0.3f, kDt);
    EXPECT_EQ(hud.gem->text(), "70");
}

TEST_F(DataManagerTest, AdsGemWritesTheBalanceAtOnceAndTheLabelCountsAfterASecond) {
    Prefs::setInt("Gem", 10);
    auto* store = makeStore({}, true);
    step();
    store->AdsGem(25);
    EXPECT_EQ(Prefs::getInt("Gem"), 35);
    // The label waits about a second before it counts, so it still shows the old number here,
    // although the key already holds 35.
    seconds(0.95f, kDt);
    EXPECT_EQ(hud.gem->text(), "10");
    seconds(0.6f, kDt);
    EXPECT_EQ(hud.gem->text(), "35");
}

// Quick buys cannot overspend: each sees the balance the one before left.
TEST_F(DataManagerTest, OverlappingGemChangesAllReachTheBalanceAndTheLabelEndsOnIt) {
    Prefs::setInt("Gem", 120);
    auto* store = makeStore({}, true);
    step();
    // The balance goes 120, 150, 100, 80. The reward's count is still waiting when both purchases
    // start theirs, so the label must end on the stored balance and not on the target of whichever
    // count finishes last.
    store->AdsGem(30);
    store->BuyProp(50);
    seconds(0.2f, kDt);
    store->BuyProp(20);
    EXPECT_EQ(Prefs::getInt("Gem"), 80);
    seconds(2.0f, kDt);
    EXPECT_EQ(hud.gem->text(), "80");
}

TEST_F(DataManagerTest, LeavingOrEndingTheRunMidCountKeepsTheChange) {
    Prefs::setInt("Gem", 120);
    auto* store = makeStore({}, true);
    step();
    store->BuyProp(50);
    store->AdsGem(5);
    seconds(0.1f, kDt);
    // Destroying the store ends its label counts, but the balance was written inside the calls:
    // 120 - 50 + 5 = 75. The next store buys without a single step before the restart, leaving 55.
    engine::destroy(store->gameObject());
    step();
    EXPECT_EQ(Prefs::getInt("Gem"), 75);
    makeStore({}, true)->BuyProp(20);
    restart();
    EXPECT_EQ(Prefs::getInt("Gem"), 55);
}

class ChangeRoomTest : public DataManagerTest {
protected:
    std::vector<int> rooms;
    // The listener records each room it is given, so a test can see both that the event fired and
    // how often.
    void makeHub() {
        auto* hub = engine::GameObject::create("EventManager")->addComponent<EventManager>();
        hub->changeRoom.add([this](int room) { rooms.push_back(room); });
    }
};

TEST_F(ChangeRoomTest, OpensTheSecondRoomAQuarterSecondAfterStart) {
    Prefs::setInt("Open Room", 1);
    makeHub();
    makeStore();
    step();
    seconds(0.2f, kDt);
    EXPECT_TRUE(rooms.empty());
    seconds(0.1f, kDt);
    EXPECT_EQ(rooms, std::vector<int>{1});
}

TEST_F(ChangeRoomTest, DoesNothingForAnyOtherRoom) {
    // 2 is the value that a layout save writes for the third room; this timed event must ignore
    // it. One second is well past the quarter second at which room 1 would open.
    Prefs::setInt("Open Room", 2);
    makeHub();
    makeStore();
    seconds(1.0f, kDt);
    EXPECT_TRUE(rooms.empty());
}

TEST_F(ChangeRoomTest, WithoutAHubNothingHappens) {
    Prefs::setInt("Open Room", 1);
    engine::Log::Capture log;
    makeStore();
    seconds(1.0f, kDt);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace data_manager_test

