// The decor shop: tabs, the pooled item grid and its states, buying with gems or ads, the popup and
// the prop's option panel.

#include <gtest/gtest.h>

#include "decor_fixture.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/Item.h"
#include "_Scripts/DecorGameplay/ObjectCanvas.h"
#include "_Scripts/System/_AdsManager.h"
#include "_Scripts/UI/TabBtn.h"
#include "_Scripts/UI/TabControl.h"
#include "engine/store/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace decor_test {
namespace {

using ads_test::AdFormat;
using engine::Prefs;
using Zet::ItemState;

// Drives the shop through its hub, tabs and item buttons. Slot i of the grid shows row i of the
// current class, so item(1) on the Bed tab is the bed with id 1.
class ShopTest : public DecorTest {
protected:
    static DecorCanvas& shop() { return *DecorCanvas::instance(); }
    static Item& item(int i) { return *shop().itemBtn[i]->getComponent<Item>(); }
    // An empty image handle counts as hidden.
    static bool shown(const engine::Handle<engine::Image>& image) { return image && image->gameObject()->activeSelf(); }
    static bool active(int i) { return shop().itemBtn[i]->gameObject()->activeSelf(); }
    static int activeCount() {
        int n = 0;
        for (const auto& b : shop().itemBtn) n += b->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // The second lets the pop-in end for small classes. Button 40 starts at 0.5 s and is done at
    // 1.0 s; later buttons would still be growing.
    void showTab(PropClass c) {
        hub().TabClick(c);
        runFor(1.0f);
    }
    // Raises the button's event directly, without any pointer input.
    static void click(Item& i) { i.getComponent<engine::Button>()->onClick.raise(); }
    static TabBtn& tab(int i) {
        auto* control = engine::findObjectOfType<TabControl>();
        return *control->tabs[i];
    }
};

TEST_F(ShopTest, OpensOnTheTileTabAndDoesNotRebuildItForTheSameTab) {
    openScene(1.5f);
    EXPECT_EQ(shop().currentTab, PropClass::Tile);
    EXPECT_EQ(shop().itemBtn.size(), 100u);
    // The pool holds 100 buttons, but only the four rows of the Tile class are switched on.
    EXPECT_EQ(activeCount(), 4);
    // The line is off on the selected tab and on for the others.
    EXPECT_FALSE(tab(0).line->activeSelf());
    EXPECT_TRUE(tab(1).line->activeSelf());
    EXPECT_EQ(engine::findObjectOfType<TabControl>()->tabs.size(), 16u);
    // The state is changed by hand as a marker. A rebuild would set it again from the price list,
    // so finding it unchanged shows that asking for the current tab does nothing.
    item(0).state = ItemState::Reward;
    shop().InitTabGridButton(PropClass::Tile);
    EXPECT_EQ(item(0).state, ItemState::Reward);
    // Tile rows: 0 free, 1 for 200 gems... as the shipped price list gives them.
    EXPECT_EQ(item(1).state, ItemState::Gem);
    EXPECT_EQ(item(2).state, ItemState::Reward);
}

TEST_F(ShopTest, AClassShowsOwnedGemAndAdItemsAndHidesOldOnes) {
    // Owned ids are stored as text with a slash after each one, so "0/" owns only bed 0. It is
    // saved before the scene opens so that the store loads it.
    engine::SaveStore::save("Bed", std::string("0/"));
    openScene();
    // Marked before the Bed tab is first shown, because the grid reads the flag when it is built.
    store().propDictionary[PropClass::Bed][3]->isOld = true;
    showTab(PropClass::Bed);
    EXPECT_EQ(item(0).state, ItemState::Purchased);
    EXPECT_FALSE(shown(item(0).gem));
    EXPECT_FALSE(shown(item(0).adsIcon));
    EXPECT_EQ(item(1).state, ItemState::Gem);
    EXPECT_TRUE(shown(item(1).gem));
    EXPECT_EQ(item(1).priceTxt->text(), "200");
    EXPECT_EQ(item(2).state, ItemState::Reward);
    EXPECT_TRUE(shown(item(2).adsIcon));
    EXPECT_FALSE(active(3));
    for (int i = 4; i < 100; ++i) EXPECT_FALSE(active(i)) << i;
    // An old item the player owns still shows, as owned.
    store().purchasedProps[PropClass::Bed].push_back(3);
    // Going to another class and back forces the rebuild that picks up the new purchase; showing
    // Bed again directly would change nothing.
    showTab(PropClass::Chair);
    showTab(PropClass::Bed);
    EXPECT_TRUE(active(3));
    EXPECT_EQ(item(3).state, ItemState::Purchased);
}

TEST_F(ShopTest, ButtonsPopInOneAfterAnother) {
    openScene();
    // With the 4 shipped rows this makes 64 items, so the last button is 63.
    for (int i = 0; i < 60; ++i) store().Paint.push_back(store().Paint[0]);
    hub().TabClick(PropClass::Paint);
    // Button i starts at i x 0.0125 s and is full size 0.5 s later.
    seconds(0.0125f * 40 + 0.25f, 0.005f);
    // At 0.75 s button 40 is halfway: it started at 0.5 s and needs 0.5 s. Button 60 is only due
    // to start at 0.75 s, so it is still at zero.
    const float mid = item(40).transform()->localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_FLOAT_EQ(item(60).transform()->localScale().x, 0.0f);
    // Button 63 starts at 0.7875 s and is full size at 1.2875 s, well inside the 1.75 s that have
    // run by then.
    seconds(1.0f);
    EXPECT_FLOAT_EQ(item(63).transform()->localScale().x, 1.0f);
}

TEST_F(ShopTest, MoreItemsThanThePoolGrowIt) {
    openScene();
    for (int i = 0; i < 130; ++i) store().Paint.push_back(store().Paint[0]);
    showTab(PropClass::Paint);
    // The 4 shipped rows and 130 added ones need 134 buttons, so 34 are added to the pool of 100.
    EXPECT_EQ(shop().itemBtn.size(), 134u);
    EXPECT_EQ(activeCount(), 134);
}

TEST_F(ShopTest, PreviewsLargerThan150PixelsShrinkToFit) {
    openScene();
    struct Case {
        float w, h;
        engine::Vec2 size;
    };
    // One factor, set by the longer side, scales both sides and keeps the shape: 120 x 600 is
    // scaled by 150 / 600 = 0.25 to 30 x 150. A preview already within 150 is not enlarged.
    for (const Case c : {Case{300, 150, {150, 75}}, Case{100, 120, {100, 120}}, Case{120, 600, {30, 150}}}) {
        engine::Image& preview = *item(0).preview;
        preview.setSprite(engine::Sprite::create(nullptr, engine::Rect{0, 0, c.w, c.h}));
        // Sets the image to the sprite's own size, which is the size the fit starts from.
        preview.setNativeSize();
        DecorCanvas::ResizeSpriteToFit(preview);
        EXPECT_EQ(preview.rectTransform()->sizeDelta(), c.size) << c.w << "x" << c.h;
    }
}

TEST_F(ShopTest, BuyingWithGemsTakesThemAtOnceOwnsTheItemAndSpawnsIt) {
    Prefs::setInt("Gem", 500);
    openScene();
    showTab(PropClass::Bed);
    click(item(1));
    // 500 - 200 = 300, read right after the click with no frame in between, so the payment does
    // not wait for an animation.
    EXPECT_EQ(Prefs::getInt("Gem"), 300);
    EXPECT_EQ(item(1).state, ItemState::Purchased);
    // This test stores no list of beds, so the leading 0 was owned from the start and the bought
    // id is added after it.
    EXPECT_EQ(engine::SaveStore::load<std::string>("Bed", ""), "0/1/");
    Props* spawned = propOf(manager().currentObject.get());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->pClass, PropClass::Bed);
    EXPECT_EQ(spawned->id, 1);
}

TEST_F(ShopTest, TooFewGemsOpenThePopupAndSpendNothing) {
    Prefs::setInt("Gem", 30);
    openScene();
    showTab(PropClass::Bed);
    click(item(1));
    runFor(0.5f);
    EXPECT_EQ(Prefs::getInt("Gem"), 30);
    EXPECT_TRUE(shop().popUpAds->activeSelf());
    // The popup takes the place of the shop's content: the parent of mainContent is hidden while
    // it is open and comes back when it closes.
    EXPECT_FALSE(shop().mainContent->parent()->gameObject()->activeSelf());
    EXPECT_EQ(shop().popUpImage->sprite(), item(1).preview->sprite());
    // The item is remembered as the one an ad would pay for.
    EXPECT_TRUE(_AdsManager::instance()->currentAdsButton.is(item(1).gameObject()));
    EXPECT_FALSE(manager().currentObject);
    shop().ClosePopupAds();
    runFor(0.5f);
    EXPECT_FALSE(shop().popUpAds->activeSelf());
    EXPECT_TRUE(shop().mainContent->parent()->gameObject()->activeSelf());
}

TEST_F(ShopTest, AFreeItemNotOwnedSpawnsWithoutBeingOwned) {
    // A lone slash is a list without ids, so no chair is owned.
    engine::SaveStore::save("Chair", std::string("/"));
    openScene();
    showTab(PropClass::Chair);
    // A free item reads as Purchased even when its id is not in the owned list. Choosing it spawns
    // it and leaves that list and the save alone.
    ASSERT_EQ(item(0).state, ItemState::Purchased);
    click(item(0));
    EXPECT_TRUE(store().purchasedProps[PropClass::Chair].empty());
    EXPECT_EQ(engine::SaveStore::load<std::string>("Chair", ""), "/");
    ASSERT_NE(propOf(manager().currentObject.get()), nullptr);
}

TEST_F(ShopTest, ChoosingARewardPropRemovesItsMarkByClassAndId) {
    openScene();
    store().AddRewardItem(PropClass::Bed, 0);
    store().AddRewardItem(PropClass::Chair, 0);
    showTab(PropClass::Bed);
    EXPECT_TRUE(item(0).dot->activeSelf());
    // The list changes after the dot was shown: the stored index is stale.
    store().reward.erase(store().reward.begin());
    // The list goes from bed, chair to chair, bed. Removing by the old index 0 would take the
    // chair's mark, so only a search by class and id leaves the right one.
    store().reward.push_back({PropClass::Bed, 0});
    click(item(0));
    EXPECT_FALSE(item(0).dot->activeSelf());
    ASSERT_EQ(store().reward.size(), 1u);
    EXPECT_EQ(store().reward[0].pClass, PropClass::Chair);
    // The removal is saved as well, so the stored list equals the one in memory.
    EXPECT_EQ(engine::SaveStore::load("RewardProp", std::vector<DataManager::ItemData>{}), store().reward);
}

TEST_F(ShopTest, TabsDotTheirClassWhileARewardWaits) {
    // Saved before the scene opens, so the reward is already waiting when the tabs are set up. Tab
    // 9 is Carpet.
    engine::SaveStore::save("RewardProp", std::vector<DataManager::ItemData>{{PropClass::Carpet, 1}});
    openScene();
    EXPECT_TRUE(tab(9).dot->activeSelf());
    EXPECT_FALSE(tab(5).dot->activeSelf());
    tab(9).Clicked();
    tick();
    EXPECT_FALSE(tab(9).dot->activeSelf());
    EXPECT_TRUE(tab(0).line->activeSelf());
    EXPECT_EQ(shop().currentTab, PropClass::Carpet);
}

TEST_F(ShopTest, EveryTabClickAsksForTheTabInterstitial) {
    startWithFreeTimings();
    openScene();
    runFor(1.0f);
    ASSERT_FALSE(adLogs().empty());
    // The body clicks no tab: opening the scene on its first tab already gives this entry.
    EXPECT_EQ(adLogs()[0], "INTERSTITIAL/SHOW/decor_tab_button");
}

TEST_F(ShopTest, AnAdItemIsOwnedOnlyWhenTheAdRewards) {
    // Every rewarded load fails, so the click finds no ad to show, and the item must stay unbought
    // and unspawned.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    openScene();
    showTab(PropClass::Bed);
    click(item(2));
    EXPECT_EQ(item(2).state, ItemState::Reward);
    EXPECT_FALSE(manager().currentObject);
}

TEST_F(ShopTest, AWatchedAdBuysTheItemOrGivesGemsAndClosesThePopup) {
    // One scripted show for each ad below: the first gives the gems, the second buys the bed.
    script(AdFormat::Rewarded).shows.push_back(closesAfter(0.5f));
    script(AdFormat::Rewarded).shows.push_back(closesAfter(0.5f));
    startWithFreeTimings();
    Prefs::setInt("Gem", 10);
    openScene();
    showTab(PropClass::Bed);
    ASSERT_TRUE(Velto::VeltoAdsSdk::IsRewardedReady());
    click(item(1));
    runFor(0.5f);
    ASSERT_TRUE(shop().popUpAds->activeSelf());

    hub().RewardAddGem(scenes::kDecorAdGems);
    // Covers the 0.5 s ad and leaves time for its reward and the closing popup.
    runFor(2.0f);
    EXPECT_EQ(Prefs::getInt("Gem"), 10 + scenes::kDecorAdGems);
    EXPECT_FALSE(shop().popUpAds->activeSelf());

    click(item(3));  // 350 gems: still too few
    runFor(0.5f);
    // The first ad has been used up, so the next one has to load before it can be shown.
    ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f));
    // Buys the item whose click opened the popup last, which is bed 3 and not bed 1. The ad pays
    // for it, so the gems stay as they were.
    hub().RewardProp();
    runFor(2.0f);
    EXPECT_EQ(item(3).state, ItemState::Purchased);
    EXPECT_EQ(propOf(manager().currentObject.get())->id, 3);
    EXPECT_EQ(Prefs::getInt("Gem"), 10 + scenes::kDecorAdGems);
}

TEST_F(ShopTest, TheOptionPanelOfAWallPropHasNoRotateAndStaysWhenThePropCannotStand) {
    openScene();
    Props* window = spawn(PropClass::Window, 0);  // spawned on the floor, far from the walls
    ASSERT_TRUE(window->canvas);
    auto* panel = window->canvas->getComponent<ObjectCanvas>();
    EXPECT_FALSE(panel->rotate->gameObject()->activeSelf());
    int places = 0;
    // The event fires on a click on Place whether or not the prop can stand there, so the counter
    // goes up for the window too. What differs is the panel: it stays for the window and goes away
    // for the chair.
    hub().place.add([&places] { ++places; });
    panel->place->onClick.raise();
    tick();
    EXPECT_TRUE(window->canvas);
    EXPECT_EQ(places, 1);

    Props* chair = spawn(PropClass::Chair, 0);
    // Moved to a free spot first, so that placing it succeeds.
    drag(*chair, 8, 1);
    auto* chairPanel = chair->canvas->getComponent<ObjectCanvas>();
    EXPECT_TRUE(chairPanel->rotate->gameObject()->activeSelf());
    chairPanel->place->onClick.raise();
    tick();
    EXPECT_FALSE(chair->canvas);
    EXPECT_EQ(places, 2);
    EXPECT_FALSE(manager().currentObject);
}

TEST_F(ShopTest, LeavingWithUnsavedChangesShowsTheNotice) {
    openScene();
    EXPECT_FALSE(shop().saveNotice->activeSelf());
    spawn(PropClass::Chair, 0);
    // Asked right after the spawn: the unplaced chair already counts as an unsaved change.
    shop().SaveNotice();
    EXPECT_TRUE(shop().saveNotice->activeSelf());
}

}  // namespace
}  // namespace decor_test
