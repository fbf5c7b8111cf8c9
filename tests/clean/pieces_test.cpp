/*
 * Plays the single pieces of a level: garbage and its boxes, old furniture, and the decoration box
 * with the items it hands out. A piece dropped near a box is matched by distance and type; a full
 * box closes, flies off and only then counts for the manager. Old furniture and the decoration box
 * follow the same pattern of act, animate, then disappear. Because these objects destroy
 * themselves, the tests keep handles to them and check the handle once time has passed.
 */
#include <gtest/gtest.h>

#include "engine/core/handle.h"

#include "clean/clean_fixture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace clean_test {
namespace {

using Zet::TrashType;

// Names the animation on track 0, or gives an empty string when the track is idle, so a comparison
// fails cleanly instead of reading a missing entry.
std::string clip(engine::SkeletonRenderer& skeleton) {
    auto entry = skeleton.animationState()->current(0);
    return entry ? entry->animation().name : "";
}

class PiecesTest : public CleanTest {
protected:
    CardboardBox& boxOf(TrashType type) {
        for (const auto& box : room().boxs)
            if (box && box->boxType == type) return *box;
        // A level layout without that type stops the test here, since a reference cannot express
        // "none".
        throw std::runtime_error("no box of that type");
    }
    std::vector<Trash*> piecesOf(TrashType type) {
        std::vector<Trash*> out;
        // Handles of collected pieces stay in the list but turn null, hence the check before the
        // type is read.
        for (const auto& piece : room().trashes)
            if (piece && piece->type == type) out.push_back(piece.get());
        return out;
    }
    // Drops the piece `distance` to the right of the box and lets the pieces settle.
    void dropBeside(Trash& piece, CardboardBox& box, float distance) {
        // The offset is measured from the box's own position, not its pivot, because the tests
        // compare it with the reach.
        piece.transform()->setPosition(box.transform()->position() + Vec3{distance, 0, 0});
        piece.DistanceCheck();
    }
};

TEST_F(PiecesTest, ABoxFillsPlaysItsPacksAndCountsOneUnitWhenItHasFlownAway) {
    writeLevel(40, {{"garbages", 2}});
    openLevel(40);
    CardboardBox& food = boxOf(TrashType::Food);
    EXPECT_EQ(clip(*food.skeletonAnimation), "open");
    // The capacity is fixed at four so the clip sequence does not depend on the layout's number of
    // pieces.
    food.progress = 4;
    std::vector<std::string> packs;
    for (int i = 0; i < 4; ++i) {
        food.AddProgress();
        packs.push_back(clip(*food.skeletonAnimation));
    }
    // There are three filling clips for four pieces, so the fourth repeats the last one.
    EXPECT_EQ(packs, (std::vector<std::string>{"pack1", "pack2", "pack3", "pack3"}));
    engine::Handle<engine::GameObject> object = food.gameObject();
    // The two waits bracket the moment of departure: at 2.4 seconds the box is closing and
    // uncounted, and by 2.6 it is gone and has added its one unit. After that only the handle may
    // be used, as the reference no longer points to a live box.
    runFor(2.4f);
    EXPECT_FALSE(!object);
    EXPECT_EQ(clip(*food.skeletonAnimation), "close");
    EXPECT_EQ(manager().curProgress, 0);
    runFor(0.2f);
    EXPECT_TRUE(!object);
    EXPECT_EQ(manager().curProgress, 1);
}

TEST_F(PiecesTest, APieceWithinReachOfAWrongBoxShakesAtItsPivotAndFartherNothingHappens) {
    writeLevel(40);
    openLevel(40);
    CardboardBox& paper = boxOf(TrashType::Paper);
    Trash& food = *piecesOf(TrashType::Food)[0];
    // Exactly 3.0 is already out of reach, so the piece stays where it was dropped; 2.9 is within
    // reach and snaps it to the box's pivot.
    dropBeside(food, paper, 3.0f);
    EXPECT_FALSE(food.box);
    EXPECT_NEAR(food.transform()->position().x, paper.transform()->position().x + 3.0f, 1e-4f);
    dropBeside(food, paper, 2.9f);
    EXPECT_EQ(food.box.get(), &paper);
    const Vec3 pivot = paper.pivot->position();
    EXPECT_NEAR(food.transform()->position().x, pivot.x, 1e-4f);
    EXPECT_NEAR(food.transform()->position().y, pivot.y, 1e-4f);
    runFor(1);
    // The wrong type leaves the piece alive and the box's count unchanged.
    EXPECT_FALSE(engine::isNull(food.gameObject()));
    EXPECT_EQ(paper.curProgress, 0);
}

TEST_F(PiecesTest, OnlyTheNearerOfTwoBoxesTakesThePieceWhichJumpsInAndGoes) {
    writeLevel(40);
    openLevel(40);
    CardboardBox& food = boxOf(TrashType::Food);
    CardboardBox& paper = boxOf(TrashType::Paper);
    Trash& piece = *piecesOf(TrashType::Food)[0];
    // Between the two boxes, a little nearer the food box.
    const Vec3 a = food.transform()->position();
    const Vec3 b = paper.transform()->position();
    // At 0.45 of the way from the food box to the paper box, the piece is closer to food by a
    // tenth of the gap.
    piece.transform()->setPosition(a + (b - a) * 0.45f);
    piece.DistanceCheck();
    EXPECT_EQ(piece.box.get(), &food);
    engine::Handle<engine::GameObject> object = piece.gameObject();
    // Half a second covers the jump into the box, after which the piece is destroyed and counted
    // there.
    runFor(0.5f);
    EXPECT_TRUE(!object);
    EXPECT_EQ(food.curProgress, 1);
    EXPECT_EQ(paper.curProgress, 0);
}

TEST_F(PiecesTest, ABoxWithoutCapacityIsLoggedAndTakesOnePiece) {
    writeLevel(40);
    // The short settle leaves time to set the capacity to 0 before the box gets ready; it then
    // falls back to a capacity of 1.
    openLevel(40, 0.02f);
    CardboardBox& food = boxOf(TrashType::Food);
    food.progress = 0;
    runFor(2.5f);
    EXPECT_EQ(food.Capacity(), 1);
    // With that fallback a single piece fills the box. A capacity left at zero would have no piece
    // to complete it, and the phase could not end.
    food.AddProgress();
    runFor(3);
    EXPECT_EQ(manager().curProgress, 1);
}

TEST_F(PiecesTest, OldFurnitureShowsItsButtonOnTheOldFurniturePhaseAndRemovingItCounts) {
    writeLevel(40);
    openLevel(40);
    BrokenItem& old = *room().oldFunitures[0];
    ASSERT_TRUE(old.removeBtn);
    EXPECT_FALSE(old.removeBtn->gameObject()->activeSelf());
    // The piece listens for phase 1, so an announcement of phase 2 must not reveal its button.
    hub().NextPhase(2);
    EXPECT_FALSE(old.removeBtn->gameObject()->activeSelf());
    sortAllTrash();
    ASSERT_EQ(phase(), 1);
    EXPECT_TRUE(old.removeBtn->gameObject()->activeInHierarchy());
    engine::Handle<engine::GameObject> object = old.gameObject();
    old.removeBtn->onClick.raise();
    // The second press lands while the removal is still running; the piece leaves once and the
    // phase moves on by one step.
    old.removeBtn->onClick.raise();
    EXPECT_FALSE(old.removeBtn->gameObject()->activeSelf());
    runFor(1.5f);
    EXPECT_TRUE(!object);
    EXPECT_EQ(phase(), 2);
}

TEST_F(PiecesTest, ALevelWithoutGarbageAndSeveralTilesShowsTheOldPiecesButtons) {
    writeLevel(40, {{"garbages", -1}});
    // The scene starts directly in phase 1, so the button has to appear without any garbage having
    // been sorted first.
    openLevel(40);
    EXPECT_EQ(phase(), 1);
    BrokenItem& old = *room().oldFunitures[0];
    EXPECT_TRUE(old.removeBtn->gameObject()->activeInHierarchy());
    removeOldFurniture();
    EXPECT_EQ(phase(), 2);
}

// The number of rows in the box, and the clip expected right after each tap.
struct PackCase {
    int rows;
    std::vector<std::string> packs;
};

class DecorationBoxPacks : public CleanTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(DecorationBoxPacks, EachTapPlaysThePackOfItsShareThenTheBoxCloses) {
    const PackCase& c = GetParam();
    writeLevel(41, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(c.rows)}});
    openLevel(41);
    DecorationBox& box = openBox();
    EXPECT_EQ(clip(*box.skeletonAnimation), "open");
    std::vector<std::string> packs;
    for (int i = 0; i < c.rows; ++i) {
        tap(box);
        // The clip is read before time moves on, because the closing clip replaces the last pack
        // soon after the final tap.
        packs.push_back(clip(*box.skeletonAnimation));
        runFor(0.2f);
    }
    EXPECT_EQ(packs, c.packs);
    EXPECT_EQ(room().decorations.size(), static_cast<std::size_t>(c.rows));
    EXPECT_EQ(clip(*box.skeletonAnimation), "close");
    engine::Handle<engine::GameObject> object = box.gameObject();
    runFor(2.5f);
    EXPECT_TRUE(!object);
}

// Four rows use each of the four clips once; with five rows the last clip is played twice.
INSTANTIATE_TEST_SUITE_P(Rows, DecorationBoxPacks,
                         ::testing::Values(PackCase{4, {"pack1", "pack2", "pack3", "pack4"}},
                                           PackCase{5, {"pack1", "pack2", "pack3", "pack4", "pack4"}}));

TEST_F(CleanTest, QuickTapsNeverHandOutPastTheLastRow) {
    writeLevel(41, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rowsOf(2)}});
    openLevel(41);
    DecorationBox& box = openBox();
    // No frame passes between these taps, so the limit has to hold at the tap itself and cannot
    // wait for an animation. Two rows give two items, and the row counter stops at 2.
    for (int i = 0; i < 5; ++i) tap(box);
    runFor(0.5f);
    EXPECT_EQ(room().decorations.size(), 2u);
    EXPECT_EQ(box.itemId, 2);
}

TEST_F(CleanTest, AnItemWithAStartPositionLandsThereAndPlacesItself) {
    json rows = {{{"item", "LevelItem/Chair 1"}, {"haveStartPositon", true}, {"startPos", {{"x", 1.5}, {"y", 1.25}, {"z", 0}}}},
                 {{"item", "LevelItem/Chair 2"}}};
    writeLevel(41, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rows}});
    openLevel(41);
    openBox();
    CleanerItem* placed = takeItem();
    ASSERT_NE(placed, nullptr);
    // The row's own start position replaces the usual waiting spot, and the item counts as placed
    // without a drag.
    EXPECT_NEAR(placed->transform()->localPosition().x, 1.5f, 1e-3f);
    EXPECT_TRUE(placed->isPlaced);
    EXPECT_TRUE(placed->rightPlace);
    EXPECT_EQ(manager().curProgress, 1);
    // An item that places itself must not remain the held object, or the next pick would start
    // with a stale one.
    EXPECT_FALSE(RoomGridSystem::instance()->curObject);
    CleanerItem* waiting = takeItem();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->isPlaced);
    // A row without a start position waits 4 units above the box until the player drags it.
    EXPECT_NEAR(waiting->transform()->position().y, room().decorBox->transform()->position().y + 4, 1e-3f);
}

TEST_F(CleanTest, AMirroredRowSwapsTheFootprintAndAnOfferedRowWaitsOnTheOffer) {
    json rows = {{{"item", "LevelItem/Table 1"}, {"flip", true}},
                 {{"item", "LevelItem/Chair 1"}, {"isReward", true}, {"rewardItem", "LevelItem/Chair 2"}}};
    writeLevel(41, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rows}});
    openLevel(41);
    openBox();
    CleanerItem* table = takeItem();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->transform()->localScale().x, -1);
    // Mirroring changes the cells as well as the picture: the table now takes 1 cell in x and 2 in
    // y.
    EXPECT_EQ(table->boundsInt.size, (engine::Vec3Int{1, 2, 1}));
    EXPECT_EQ(takeItem(), nullptr);
    EXPECT_TRUE(manager().popUpRewardItem->activeSelf());
    // The plain item, then the box closes like after a plain last row.
    manager().NoAdsRewardItem();
    // Declining twice must not hand out two items; the table and one chair make two decorations.
    manager().NoAdsRewardItem();
    runFor(0.5f);
    ASSERT_EQ(room().decorations.size(), 2u);
    EXPECT_EQ(room().decorations[1]->pClass, Zet::PropClass::Chair);
    // "Chair 1" has id 0, so declining the ad gave the plain item and not the reward "Chair 2".
    EXPECT_EQ(room().decorations[1]->id, 0);
    engine::Handle<engine::GameObject> box = room().decorBox->gameObject();
    runFor(2.5f);
    EXPECT_TRUE(!box);
}

}  // namespace
}  // namespace clean_test
