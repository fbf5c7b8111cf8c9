/*
 * Checks the offers that sit between the player and an item or paint, along with the target
 * picture and the press on a garbage piece. An ad must report ready before an offer is accepted,
 * and its result arrives some frames later, so the tests wait on a condition and not on a fixed
 * time. A scripted failure is queued before the call that shows the ad. The offers change the same
 * room and manager state as ordinary taps, which is where the results are read.
 */
#include <gtest/gtest.h>

#include "clean/clean_fixture.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "_Scripts/CleanerGameplay/IngamePreviewImage.h"
#include "engine/services/ad_network.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace clean_test {
namespace {

using engine::services::AdFormat;

class OffersTest : public CleanTest {
protected:
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on
    // with the failure recorded.
    void waitForRewarded() { ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f)); }
};

TEST_F(OffersTest, TheRewardOfferHandsOutTheRewardVariantAfterTheAdAndKeepsItsPlaceOnAFailure) {
    json rows = {{{"item", "LevelItem/Bed 1"}, {"isReward", true}, {"rewardItem", "LevelItem/Bed 3"}},
                 {{"item", "LevelItem/Chair 1"}}};
    writeLevel(70, {{"garbages", -1}, {"tiles", {0}}, {"listItems", rows}});
    openLevel(70);
    openBox();
    // The first row is an offer, so the tap yields no item and opens the popup instead.
    EXPECT_EQ(takeItem(), nullptr);
    ASSERT_TRUE(manager().popUpRewardItem->activeSelf());
    // Both offers fit 250 px on their longer side.
    for (const auto& review : manager().rewardItemReview) {
        auto* rect = dynamic_cast<engine::RectTransform*>(review->transform());
        EXPECT_NEAR(std::max(rect->sizeDelta().x, rect->sizeDelta().y), 250, 1e-3f);
    }
    waitForRewarded();
    // One failure is queued, so it applies to the next show and the later attempt succeeds.
    script(AdFormat::Rewarded).shows.push_back(failsToShow());
    manager().AdsRewardItem();
    runFor(1);
    EXPECT_TRUE(room().decorations.empty());
    EXPECT_TRUE(manager().popUpRewardItem->activeSelf());
    // The failed show used up the loaded ad, so readiness is awaited again before the second try.
    waitForRewarded();
    manager().AdsRewardItem();
    ASSERT_TRUE(runUntil([&] { return !room().decorations.empty(); }, 5));
    runFor(0.5f);
    EXPECT_EQ(room().decorations[0]->pClass, Zet::PropClass::Bed);
    // Ids count from zero: "Bed 3" has id 2, which tells the reward variant from the plain "Bed
    // 1".
    EXPECT_EQ(room().decorations[0]->id, 2);
    EXPECT_EQ(room().decorBox->rwId, 1);
    EXPECT_FALSE(manager().popUpRewardItem->activeSelf());
    // The offered row has been consumed, so the next tap moves on to the chair and does not repeat
    // the offer.
    CleanerItem* chair = takeItem();
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->pClass, Zet::PropClass::Chair);
}

TEST_F(OffersTest, ThePaintPickerShowsTheOptionsAndTheAdOptionIsTheThird) {
    // The paints run backwards so that an option's position and its store number differ: option i
    // shows store paint 3 - i.
    writeLevel(70, {{"garbages", -1}, {"tiles", {0, 1, 2}}, {"paints", {3, 2, 1}}});
    openLevel(70);
    removeOldFurniture();
    ASSERT_EQ(phase(), 2);
    runFor(1);
    EXPECT_TRUE(room().btnPaint->gameObject()->activeSelf());
    room().btnPaint->onClick.raise();
    EXPECT_TRUE(manager().paintSelect->activeSelf());
    EXPECT_FALSE(room().btnPaint->gameObject()->activeSelf());
    DataManager& store = *DataManager::instance();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager().paintReview[static_cast<std::size_t>(i)]->sprite(), store.Paint[static_cast<std::size_t>(3 - i)]);
    // A preview only changes the wall's sprite. It adds no progress, so the player can look at
    // options without committing.
    manager().PaintReview(1);
    EXPECT_EQ(room().paint->sprite, store.Paint[2]);
    EXPECT_EQ(manager().curProgress, 0);
    waitForRewarded();
    manager().RewardChoosePaint();
    ASSERT_TRUE(runUntil([&] { return manager().paintChoose; }, 5));
    EXPECT_EQ(room().paint->sprite, store.Paint[1]);
    // The saved value is the store number, not the option's position: the third option has index 2
    // but holds paint 1.
    EXPECT_EQ(SaveStore::load<int>("Test 70_paint", -1), 1);
    EXPECT_EQ(manager().curProgress, 1);
}

TEST_F(CleanTest, TheTargetPictureShowsThePreviewAndOpensLarge) {
    writeLevel(71, {{"preview", {{"name", "target 71"}, {"width", 800}, {"height", 800}}}});
    openLevel(71, 0.5f);
    auto* picture = engine::findObjectOfType<IngamePreviewImage>();
    ASSERT_NE(picture, nullptr);
    for (const auto& image : picture->images) EXPECT_EQ(image->sprite(), manager().currentLevel->preview);
    EXPECT_FALSE(picture->bigsize->gameObject()->activeSelf());
    picture->minisize->gameObject()->getComponent<engine::Button>()->onClick.raise();
    EXPECT_FALSE(picture->minisize->gameObject()->activeSelf());
    // The large picture is still scaling up after the press; 0.6 seconds lets it reach full size
    // before the scale is read.
    runFor(0.6f);
    EXPECT_TRUE(picture->bigsize->gameObject()->activeSelf());
    EXPECT_NEAR(picture->bigsize->localScale().x, 1, 1e-3f);
    picture->close->onClick.raise();
    runFor(0.6f);
    EXPECT_FALSE(picture->bigsize->gameObject()->activeSelf());
    EXPECT_TRUE(picture->minisize->gameObject()->activeSelf());
}

TEST_F(CleanTest, AGarbagePressRaisesTrashClickAndTheCameraFollowsUntilTheRelease) {
    writeLevel(72);
    openLevel(72);
    // The press should raise the event once, which a counter shows and a flag would not.
    int clicks = 0;
    hub().trashClick.add([&clicks] { ++clicks; });
    Trash& piece = *room().trashes[0];
    // Injected mouse positions arrive with the next frame, so the pointer has to be on the piece
    // before the press reads it.
    pointAt(piece.transform()->position());
    piece.OnPress();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RoomGridSystem::instance()->curObject.get(), &piece);
    EXPECT_EQ(piece.ItemRenderer().sortingOrder(), Trash::HeldOrder);
    pointAt(piece.transform()->position() + Vec3{0.5f, 0.5f, 0});
    piece.OnDragMove();
    piece.OnRelease();
    // Release must empty the grid system's current object, otherwise it would go on following a
    // piece nobody holds.
    EXPECT_FALSE(RoomGridSystem::instance()->curObject);
    EXPECT_FALSE(piece.isDragging);
}

}  // namespace
}  // namespace clean_test
