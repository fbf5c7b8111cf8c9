/*
 * Tests the borders between the phases: which phase a level starts in, what counts as a unit of
 * progress, and what repeated or late calls do. The record's garbage and tile lists decide which
 * phases are skipped, and each phase entered starts again at zero progress. Units come from play
 * or directly from the event hub, which lets the gift tests reach a count without placing items.
 * The ad-backed gift adds its rows to the decoration target, and the last tests cover the final
 * check and its stars.
 */
#include <gtest/gtest.h>

#include "clean/clean_fixture.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "engine/services/ad_network.h"

namespace clean_test {
namespace {

using engine::services::AdFormat;

TEST_F(CleanTest, ALevelWithoutGarbageAndOneTileStartsInTheDecorPhaseWithItsChoiceStored) {
    // No garbage removes the sorting phase, and a single tile leaves nothing to choose, so the
    // level skips to phase 3. With two tiles and no garbage it would start in phase 1.
    writeLevel(50, {{"garbages", -1}, {"tiles", {3}}, {"paints", {2}}});
    openLevel(50);
    EXPECT_EQ(phase(), 3);
    EXPECT_EQ(manager().curProgress, 0);
    EXPECT_EQ(room().tile->sprite, DataManager::instance()->Tile[3]);
    EXPECT_EQ(room().paint->sprite, DataManager::instance()->Paint[2]);
    // The key is the level's name plus a suffix, and the value is the store number 3, not option
    // index 0. The choice is saved even though the player never made one.
    EXPECT_EQ(SaveStore::load<int>("Test 50_tile", -1), 3);
    EXPECT_EQ(SaveStore::load<int>("Test 50_paint", -1), 2);
    ASSERT_TRUE(room().decorBox);
    EXPECT_TRUE(manager().canvas->progress->gameObject()->activeSelf());
    // The bar's maximum is the decoration target, one unit for each of the four default rows.
    EXPECT_FLOAT_EQ(manager().prog->slider->maxValue(), 4);
}

TEST_F(CleanTest, LeavingTheOldFurnitureWithOneTileStartsTheDecorPhaseAtZeroAndStoresTheChoice) {
    writeLevel(50, {{"tiles", {2}}, {"paints", {1}}});
    openLevel(50);
    sortAllTrash();
    // This is the step that would normally lead to phase 2; with one tile it goes to phase 3 and
    // applies the tile and paint itself.
    removeOldFurniture();
    EXPECT_EQ(phase(), 3);
    EXPECT_EQ(manager().curProgress, 0);
    EXPECT_EQ(manager().phaseProgress[3], 4);
    EXPECT_EQ(SaveStore::load<int>("Test 50_tile", -1), 2);
    EXPECT_EQ(SaveStore::load<int>("Test 50_paint", -1), 1);
    EXPECT_EQ(room().tile->sprite, DataManager::instance()->Tile[2]);
}

TEST_F(CleanTest, ClearAllActsOnlyInTheCleanPhaseAndItsButtonGoesWithIt) {
    writeLevel(50);
    openLevel(50);
    ASSERT_TRUE(manager().clearAll->gameObject()->activeSelf());
    hub().ClearAllTrash();
    tick();
    EXPECT_EQ(phase(), 1);
    EXPECT_TRUE(engine::findObjectsOfType<Trash>().empty());
    EXPECT_TRUE(engine::findObjectsOfType<CardboardBox>().empty());
    EXPECT_FALSE(manager().clearAll->gameObject()->activeSelf());
    // The second call comes in phase 1 and must change nothing. If it counted a unit there, it
    // would meet the old-furniture target of 1 and end that phase unplayed.
    hub().ClearAllTrash();
    tick();
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(manager().curProgress, 0);
}

TEST_F(CleanTest, APaintChosenTwiceCountsOnceAndDoneShowsOnlyAfterPaintAndTile) {
    writeLevel(50);
    openLevel(50);
    hub().ClearAllTrash();
    removeOldFurniture();
    ASSERT_EQ(phase(), 2);
    room().btnPaint->onClick.raise();
    manager().ChoosePaint(0);
    // The second choice replaces the stored paint but adds no unit. Counting it would bring the
    // phase nearer its target of three (paint, tile and done) without a tile.
    manager().ChoosePaint(1);
    EXPECT_EQ(manager().curProgress, 1);
    EXPECT_EQ(SaveStore::load<int>("Test 50_paint", -1), 1);
    // The wait gives the button time to appear, so its absence is a real result and not just an
    // early look.
    runFor(1.5f);
    EXPECT_FALSE(manager().btn_paintDone->gameObject()->activeSelf());
    manager().ChooseTile(1);
    EXPECT_EQ(manager().curProgress, 2);
    runFor(1.5f);
    EXPECT_TRUE(manager().btn_paintDone->gameObject()->activeSelf());
    manager().btn_paintDone->onClick.raise();
    // A double press on done must not carry a unit into the next phase, so progress is still 0 in
    // phase 3.
    manager().btn_paintDone->onClick.raise();
    EXPECT_EQ(phase(), 3);
    EXPECT_EQ(manager().curProgress, 0);
}

TEST_F(CleanTest, ARecordTileOutsideTheStoreShowsThatOptionEmptyAndKeepsTheNumbers) {
    // Both lists hold a number the store cannot resolve, one too high and one negative.
    writeLevel(50, {{"tiles", {0, 99, 2}}, {"paints", {-1, 1}}});
    openLevel(50);
    DataManager& store = *DataManager::instance();
    ASSERT_EQ(room().tiles.size(), 3u);
    EXPECT_EQ(room().tiles[0], store.Tile[0]);
    // The bad entry becomes an empty slot and is not dropped. Dropping it would move tile 2 to
    // index 1, and the option numbers would no longer match the record.
    EXPECT_EQ(room().tiles[1], nullptr);
    EXPECT_EQ(room().tiles[2], store.Tile[2]);
    ASSERT_EQ(room().paints.size(), 2u);
    EXPECT_EQ(room().paints[0], nullptr);
    EXPECT_EQ(room().paints[1], store.Paint[1]);
    // An option the room does not have is an error of the call, never a read past the list.
    EXPECT_THROW(room().TileChoose(3), std::out_of_range);
}

// The number of decoration rows, and the progress unit at which the gift box should first exist.
struct GiftCase {
    int rows;
    int arrival;
};

class GiftBoxArrival : public CleanTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftBoxArrival, TheGiftBoxComesAtHalfTheDecorTarget) {
    const GiftCase& c = GetParam();
    writeLevel(51, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(c.rows)}, {"giftBoxItems", rowsOf(3, "LevelItem/Chair 2")}});
    openLevel(51);
    // Runs one unit past the halfway point, so the box is seen to be absent before its unit and
    // still present after it. With 8 rows that is 5 units, short of the target of 8, so the phase
    // does not end meanwhile.
    for (int i = 1; i <= c.rows / 2 + 1; ++i) {
        hub().IncreaseProgress();
        EXPECT_EQ(static_cast<bool>(room().giftbox), i >= c.arrival) << "after unit " << i;
    }
}

// The half is rounded down: 8 rows bring the box at unit 4, and 7 rows at unit 3.
INSTANTIATE_TEST_SUITE_P(Rows, GiftBoxArrival, ::testing::Values(GiftCase{8, 4}, GiftCase{7, 3}));

TEST_F(CleanTest, TheGiftAdRaisesTheDecorTargetByTheGiftRowsOnce) {
    writeLevel(51, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(8)}, {"giftBoxItems", rowsOf(3, "LevelItem/Chair 2")}});
    openLevel(51);
    // Four units are half of the eight rows, which brings the gift box.
    for (int i = 0; i < 4; ++i) hub().IncreaseProgress();
    ASSERT_TRUE(room().giftbox);
    runFor(2);
    ItemBoxBase& gift = *room().giftbox;
    // The first tap only makes the offer; the box stays shut until the ad has been watched.
    tap(gift);
    EXPECT_TRUE(manager().giftboxPopup->activeSelf());
    EXPECT_FALSE(gift.open);
    ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f));
    manager().AdsGiftBox();
    ASSERT_TRUE(runUntil([&] { return manager().isGiftbox; }, 5));
    // Eight decoration rows plus three gift rows make 11, and the slider's maximum has to follow.
    EXPECT_EQ(manager().phaseProgress[3], 11);
    EXPECT_FLOAT_EQ(manager().prog->slider->maxValue(), 11);
    EXPECT_TRUE(gift.open);
    // Accepting again after the reward must not add the three rows a second time, which would give
    // 14 and a target the items could never fill.
    manager().AdsGiftBox();
    runFor(2);
    EXPECT_EQ(manager().phaseProgress[3], 11);
    // Five taps on three rows: the two extra ones hand out nothing.
    for (int i = 0; i < 5; ++i) {
        tap(gift);
        runFor(0.3f);
    }
    // The decoration box was never tapped, so these three all came from the gift.
    EXPECT_EQ(room().decorations.size(), 3u);
    runFor(2.5f);
    EXPECT_FALSE(gift.gameObject()->activeSelf());
}

TEST_F(CleanTest, ADeclinedGiftHidesTheBoxAndAFailedAdLeavesTheOffer) {
    writeLevel(51, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(4)}, {"giftBoxItems", rowsOf(1, "LevelItem/Chair 2")}});
    openLevel(51);
    // Two units are half of the four rows.
    hub().IncreaseProgress();
    hub().IncreaseProgress();
    ASSERT_TRUE(room().giftbox);
    runFor(2);
    tap(*room().giftbox);
    ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f));
    script(AdFormat::Rewarded).shows.push_back(failsToShow());
    manager().AdsGiftBox();
    runFor(1);
    EXPECT_FALSE(manager().isGiftbox);
    EXPECT_TRUE(manager().giftboxPopup->activeSelf());
    // Declining hides the box and leaves the target at 4, because the gift row joins it only once
    // the reward is earned.
    manager().CloseGiftboxPopUp();
    runFor(1);
    EXPECT_FALSE(room().giftbox->gameObject()->activeSelf());
    EXPECT_EQ(manager().phaseProgress[3], 4);
}

TEST_F(CleanTest, TheFinalCheckIgnoresUnitsAndItsBarShowsStarsByMarkers) {
    writeLevel(52, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(3)}});
    openLevel(52);
    openBox();
    std::vector<CleanerItem*> items;
    for (int i = 0; i < 3; ++i) items.push_back(takeItem());
    // Two land on no marker, one on the floor.
    drag(*items[0], {0, -5, 0});
    drag(*items[1], {1.5f, -5, 0});
    // The third drop supplies the last of three units. Items off the markers count as placed too,
    // so the final check begins with two of them misplaced.
    drag(*items[2], floorCell(4, 4));
    ASSERT_EQ(phase(), CleanManager::FinalCheckPhase);
    hub().IncreaseProgress();
    EXPECT_EQ(phase(), CleanManager::FinalCheckPhase);
    EXPECT_EQ(manager().curProgress, 0);
    runFor(2);
    ProgressSlider& bar = *manager().prog;
    // One item on the floor and two off it read as 3 on the bar; moving one more onto the floor
    // raises it to 4 and lights the fourth star.
    EXPECT_FLOAT_EQ(bar.slider->value(), 3);
    std::vector<bool> lit;
    for (int i = 0; i < 5; ++i) lit.push_back(bar.StarLit(i));
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    // A misplaced item moved onto the floor refreshes the bar at once.
    drag(*items[0], floorCell(1, 1));
    runFor(0.5f);
    EXPECT_FLOAT_EQ(bar.slider->value(), 4);
    EXPECT_TRUE(bar.StarLit(3));
}

// The bar's maximum, the value set on it, and how many of the five stars should then be lit.
struct StarCase {
    float max;
    float value;
    int lit;
};

class StarLighting : public CleanTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarLighting, AStarLightsWhenFiveTimesTheValueReachesItsShareOfTheMaximum) {
    const StarCase& c = GetParam();
    writeLevel(52, {{"garbages", -1}, {"tiles", {0}}});
    openLevel(52);
    ProgressSlider& bar = *manager().prog;
    bar.SetUpProgress(c.max);
    bar.SliderValueChange(c.value);
    // The stars are read after the bar has had time to move to its new value.
    runFor(0.5f);
    int lit = 0;
    for (int i = 0; i < 5; ++i) lit += bar.StarLit(i) ? 1 : 0;
    EXPECT_EQ(lit, c.lit);
}

// Star k lights when 5 * value >= k * max. For max 10 and value 4, 20 reaches 10 and 20 but not
// 30, giving two stars. For max 3 and value 2, 10 reaches 9 but not 12, giving three. Max 10 with
// value 1 gives 5, below the first star's 10.
INSTANTIATE_TEST_SUITE_P(Bars, StarLighting,
                         ::testing::Values(StarCase{10, 4, 2}, StarCase{5, 3, 3}, StarCase{7, 7, 5}, StarCase{10, 1, 0},
                                           StarCase{3, 2, 3}));

}  // namespace
}  // namespace clean_test
