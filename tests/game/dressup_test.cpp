/*
 * Plays the dress-up scene through its own buttons and checks what the player would see and what
 * is kept. A test prepares gems, saved outfits or scripted ads, opens the scene, clicks cells,
 * tabs or edit buttons, and then compares the worn skins, cell badges, toasts, unlock flags and
 * album. Gems, unlocks, the album and the selected type are static state shared with the scene, so
 * whatever must be in place at opening is set before openScene. Clicks act at once, while ads,
 * popups and scene changes need engine time before they can be checked.
 */
#include <set>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Event/EventDressUpEdit.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCostumeUnlock.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpEditButton.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTabPopup.h"
#include "_GAME/Scripts/Logic/Confirm/Confirm.h"
#include "dressup_fixture.h"
#include "engine/core/log.h"

using ads_test::AdFormat;
using Game::CostumeType;
using Game::DressUpTab;

namespace {

// Adds lookups by type or name to the fixture. They search the live scene on each call, so a popup
// that has closed is seen as null instead of as a stale pointer.
class DressUpSceneTest : public dressup_test::DressUpTest {
protected:
    Game::DressUpTab* tabs() { return engine::findObjectOfType<Game::DressUpTab>(); }
    Game::DressUpGrid* grid() { return engine::findObjectOfType<Game::DressUpGrid>(); }
    // Clicks each edit button of the given type. If there is none, nothing happens and nothing is
    // reported here, so the checks after the call have to notice.
    static void edit(Game::DressUpEditButtonType type) {
        for (auto* b : engine::findObjectsOfType<Game::DressUpEditButton>())
            if (b->_type == type) click(b);
    }
    engine::Button* namedButton(const std::string& name) {
        for (auto* b : engine::findObjectsOfType<engine::Button>())
            if (b->name() == name) return b;
        return nullptr;
    }
    Game::Confirm* confirm() { return engine::findObjectOfType<Game::Confirm>(); }
    // The body colour is held apart from the set's costumes and is added by itself when there is
    // one. A set is used because the order of the worn skins does not matter in the comparisons.
    std::set<std::string> baseSkins() {
        std::set<std::string> out;
        Game::CostumeSet& base = worn().GetCurrentCostume();
        for (auto* c : base.costumes()) out.insert(c->skin());
        if (base.bodyColor()) out.insert(base.bodyColor()->skin());
        return out;
    }
};

TEST_F(DressUpSceneTest, OpensOnTheBodyColourTabScrolledIntoView) {
    openScene();
    EXPECT_EQ(DressUpTab::costumeType().value(), CostumeType::Body_Color);
    auto* tab = tabOf(CostumeType::Body_Color);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(shown(tab->_objSelected));
    EXPECT_FALSE(shown(tab->_objNormal));
    // The selected tab is 110 wide and the others 90, as the shirt tab below shows.
    EXPECT_FLOAT_EQ(tab->_layout->preferredWidth(), 110);
    // The last of 24 tabs: the strip glided away from its start.
    EXPECT_GT(tabs()->scrollRect()->scrollDistance(), 0);
    if (auto* shirt = tabOf(CostumeType::Shirt)) {
        EXPECT_FLOAT_EQ(shirt->_layout->preferredWidth(), 90);
    }
    EXPECT_EQ(grid()->costumes(), Game::FactoryCostume::GetCostumesByType(CostumeType::Body_Color));
}

TEST_F(DressUpSceneTest, TabIconsGoOnTheFirstChildNotOnTheBackground) {
    openScene();
    auto* tab = tabOf(CostumeType::Body_Color);
    ASSERT_NE(tab, nullptr);
    // The configs are looked up by the position IndexOf gives for the type, not by the enum's own
    // value; at() throws if that position is out of range.
    const auto& config = Game::FactoryCostume::typeConfigs().at(static_cast<std::size_t>(Game::CostumeTypeHelper::IndexOf(CostumeType::Body_Color)));
    ASSERT_TRUE(config._icon && config._iconSelected);
    auto* selectedBackground = tab->_objSelected->getComponent<engine::Image>();
    ASSERT_NE(selectedBackground, nullptr);
    // The background keeps its own sprite. Putting the icon on the first Image found from the tab
    // object itself would replace it.
    EXPECT_NE(selectedBackground->sprite(), config._iconSelected);
    EXPECT_EQ(tab->_objSelected->transform()->getChild(0)->gameObject()->getComponent<engine::Image>()->sprite(), config._iconSelected);
    EXPECT_EQ(tab->_objNormal->transform()->getChild(0)->gameObject()->getComponent<engine::Image>()->sprite(), config._icon);
}

TEST_F(DressUpSceneTest, WearsTheSavedOutfitAndTabsSwitchTheGrid) {
    // The outfit goes into the album before the scene opens, because the character is dressed from
    // it during opening.
    Game::DataAlbum::datas().push_back(Game::AlbumData({"shirt_red", "pants_jeans", "hat_cap"}));
    openScene();
    EXPECT_EQ(wornSkin(CostumeType::Shirt), "shirt_red");
    EXPECT_EQ(wornSkin(CostumeType::Hat), "hat_cap");

    DressUpTab::costumeType().setValue(CostumeType::Shirt);
    tick();
    EXPECT_EQ(grid()->costumes(), Game::FactoryCostume::GetCostumesByType(CostumeType::Shirt));
    auto* item = cellOf("shirt_red");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shown(item->_objSelected1));
    EXPECT_FALSE(shown(item->_objNormal));
    // This cell has the same type as the one before, so the grid still shows shirts and only the
    // worn one is marked.
    EXPECT_FALSE(shown(cellOf("shirt_basic")->_objSelected1));
}

TEST_F(DressUpSceneTest, CellsOfOneRefillPopInOneAfterAnother) {
    openScene();
    DressUpTab::costumeType().setValue(CostumeType::Shirt);
    std::vector<Game::DressUpGridItem*> cells;
    // There is no tick between the switch and this loop, so the new cells are caught before their
    // animation starts, at scale 0.
    for (auto& [index, cell] : grid()->scrollRect()->visibleCells()) cells.push_back(cell->getComponent<Game::DressUpGridItem>());
    ASSERT_EQ(cells.size(), 3u);
    for (auto* c : cells) EXPECT_FLOAT_EQ(c->transform()->localScale().x, 0);
    // Cell 1 pops at 0.03 s, cell 3 at 0.09 s; each takes 0.3 s.
    seconds(0.07f);
    EXPECT_GT(cells[0]->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(cells[2]->transform()->localScale().x, 0);
    seconds(0.4f);
    for (auto* c : cells) EXPECT_FLOAT_EQ(c->transform()->localScale().x, 1);
    // With the whole refill shown, the delay that spaces the cells must have run below zero.
    EXPECT_LT(grid()->delay(), 0);
}

TEST_F(DressUpSceneTest, CoinCostumeWithTooFewGemsShowsTheToastOnly) {
    // The skirt costs 30, so 20 gems are not enough; the click must leave the gems, the unlock
    // flag and the outfit as they were.
    setGems(20);
    openScene();
    auto* item = cellOf("skirt_pleated");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shown(item->_objCoin));
    EXPECT_EQ(item->_objCoin->getComponentInChildren<engine::Text>(true)->text(), "30");
    click(item);
    EXPECT_EQ(toastText(), "Not enough gem!");
    EXPECT_EQ(gems(), 20);
    EXPECT_FALSE(costume("skirt_pleated")->data().isUnlocked());
    EXPECT_NE(wornSkin(CostumeType::Skirt), "skirt_pleated");
}

TEST_F(DressUpSceneTest, CoinCostumeBoughtIsUnlockedWornAndKept) {
    setGems(50);
    openScene();
    auto* item = cellOf("skirt_pleated");
    ASSERT_NE(item, nullptr);
    click(item);
    // The price of 30 is taken from 50 within the click itself, before a frame has passed.
    EXPECT_EQ(gems(), 20);
    EXPECT_FALSE(shown(item->_objCoin));
    EXPECT_EQ(wornSkin(CostumeType::Skirt), "skirt_pleated");
    EXPECT_TRUE(shown(item->_objSelected1));
    tick();
    // The unlock popup is looked for one tick after the click; its root must hold a real costume
    // as first child.
    auto* unlock = engine::findObjectOfType<Game::DressUpCostumeUnlock>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_NE(unlock->_root->children().front()->gameObject()->getComponent<Game::Costume>(), nullptr);

    // Written at once: a run that ends without a pause or quit keeps it.
    restart();
    // Read from the stored data after the restart, without opening the scene again.
    EXPECT_TRUE(Game::DataCostume::Get("skirt_pleated").isUnlocked());
}

TEST_F(DressUpSceneTest, GemPricedCostumeShowsNoBadgeAndIgnoresClicks) {
    // 500 gems rule out a lack of money as the reason why the click does nothing, and the empty
    // toast shows that no message is given either.
    setGems(500);
    openScene();
    auto* item = cellOf("hat_witch");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(shown(item->_objCoin));
    EXPECT_FALSE(shown(item->_objAds));
    click(item);
    tick();
    EXPECT_EQ(gems(), 500);
    EXPECT_FALSE(costume("hat_witch")->data().isUnlocked());
    EXPECT_NE(wornSkin(CostumeType::Hat), "hat_witch");
    EXPECT_TRUE(toastText().empty());
}

TEST_F(DressUpSceneTest, ClickingAWornShirtBringsBackTheBaseShirt) {
    openScene();
    // Unlocked by hand so that the click puts the shirt on instead of asking for payment or an ad.
    costume("shirt_red")->data().Unlock();
    auto* item = cellOf("shirt_red");
    ASSERT_NE(item, nullptr);
    click(item);
    EXPECT_EQ(wornSkin(CostumeType::Shirt), "shirt_red");
    EXPECT_TRUE(shown(item->_objSelected1));
    // A second click on the same cell takes the shirt off. The slot does not stay empty but falls
    // back to the base shirt, whose cell becomes the marked one.
    click(item);
    EXPECT_EQ(wornSkin(CostumeType::Shirt), "shirt_basic");
    EXPECT_FALSE(shown(item->_objSelected1));
    EXPECT_TRUE(shown(cellOf("shirt_basic")->_objSelected1));
}

TEST_F(DressUpSceneTest, RewardCostumeUnlocksAfterTheAd) {
    startWithFreeTimings();
    openScene();
    auto* item = cellOf("pants_shorts");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shown(item->_objAds));
    click(item);
    // The unlock follows the ad, so the scene has to run while the ad plays and pays its reward.
    runFor(1.5f);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1);
    EXPECT_TRUE(costume("pants_shorts")->data().isUnlocked());
    EXPECT_EQ(wornSkin(CostumeType::Pants), "pants_shorts");
    EXPECT_FALSE(shown(item->_objAds));
}

TEST_F(DressUpSceneTest, RewardEarnedAfterTheGridMovedOnStillUnlocksTheCostume) {
    startWithFreeTimings();
    openScene();
    auto* item = cellOf("pants_shorts");
    ASSERT_NE(item, nullptr);
    // Remembered because the late reward must unlock the shorts without putting them on.
    const std::string before = wornSkin(CostumeType::Pants);
    click(item);
    // The grid switches type while the ad plays: the cell now shows a hat or went back to the pool.
    DressUpTab::costumeType().setValue(CostumeType::Hat);
    runFor(1.5f);
    EXPECT_EQ(shows(AdFormat::Rewarded), 1);
    EXPECT_TRUE(costume("pants_shorts")->data().isUnlocked());
    EXPECT_EQ(wornSkin(CostumeType::Pants), before);
    // The restart shows that an unlock earned after the cell changed is stored as well, not just
    // held in memory.
    restart();
    EXPECT_TRUE(Game::DataCostume::Get("pants_shorts").isUnlocked());
}

TEST_F(DressUpSceneTest, RewardCostumeWithoutAnAdShowsTheToastOnly) {
    // Scripted before the ads start, so that the first loads already fail and no rewarded ad is
    // ready at the click.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    openScene();
    auto* item = cellOf("pants_shorts");
    ASSERT_NE(item, nullptr);
    click(item);
    // The toast is there right after the click, with no waiting time, and the ad badge stays
    // because the costume is still locked.
    EXPECT_EQ(toastText(), "No ads available at the moment, try again later!");
    EXPECT_FALSE(costume("pants_shorts")->data().isUnlocked());
    EXPECT_TRUE(shown(item->_objAds));
}

TEST_F(DressUpSceneTest, SelectingWithInterstitialsDueShowsTheAdBreak) {
    startWithFreeTimings();
    openScene();
    auto* item = cellOf("shirt_basic");
    ASSERT_NE(item, nullptr);
    click(item);
    tick();
    // The break popup is up one tick after the click; the interstitial itself is counted after the
    // further 2.5 s.
    EXPECT_FALSE(popups().empty());
    runFor(2.5f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

TEST_F(DressUpSceneTest, TabClickWithInterstitialsDueOpensThePreviewOrTheAd) {
    struct Case {
        bool tabPopup;
        int previews;
        int interstitials;
    };
    // With the tab popup switched on, the click opens one preview and no interstitial; with it
    // off, no preview and one interstitial. The two never come together.
    for (Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.tabPopup);
        // Each case gets a fresh run, so ads counted or popups opened in the first cannot leak
        // into the second. The config is changed after the ads start but before the scene opens.
        restart();
        startWithFreeTimings();
        Velto::RemoteConfig::CONFIG()->dressUpTabPopup = c.tabPopup;
        openScene();
        auto* tab = tabOf(CostumeType::Body_Color);
        ASSERT_NE(tab, nullptr);
        click(tab);
        tick();
        auto previews = engine::findObjectsOfType<Game::DressUpTabPopup>();
        EXPECT_EQ(static_cast<int>(previews.size()), c.previews);
        if (!previews.empty()) {
            // Four body colours fill the four roots at scale 0.28.
            for (auto& root : previews[0]->_itemRoots) {
                ASSERT_TRUE(root->gameObject()->activeSelf());
                ASSERT_EQ(root->children().size(), 1u);
                EXPECT_FLOAT_EQ(root->children()[0]->localScale().x, 0.28f);
            }
        }
        // Time for an interstitial to appear. In the preview case the count must still be zero
        // after it.
        runFor(1.0f);
        EXPECT_EQ(shows(AdFormat::Interstitial), c.interstitials);
    }
}

TEST_F(DressUpSceneTest, ResetWearsTheBaseOutfit) {
    openScene();
    costume("dress_blue")->data().Unlock();
    click(cellOf("dress_blue"));
    EXPECT_EQ(wornSkin(CostumeType::Dress), "dress_blue");
    edit(Game::DressUpEditButtonType::Reset);
    // The base outfit has no dress, so the slot ends up empty instead of being refilled as a shirt
    // would be.
    EXPECT_EQ(wornSkin(CostumeType::Dress), "");
    std::set<std::string> worn;
    // The local set named worn hides the fixture's function of that name, hence the qualified
    // call.
    for (auto& name : dressup_test::DressUpTest::worn().GetCostumesArray()) worn.insert(name);
    EXPECT_EQ(worn, baseSkins());
}

TEST_F(DressUpSceneTest, ShuffleWithOnlyTheBaseOwnedLooksLikeTheBase) {
    openScene();
    std::set<std::string> base = baseSkins();
    // A shuffle can differ from press to press, so one good result proves little; twelve are
    // checked. With just the base owned, each skin must come from it, the four listed types must
    // be filled and the dress slot must stay empty.
    for (int i = 0; i < 12; ++i) {
        edit(Game::DressUpEditButtonType::Shuffle);
        for (auto& name : worn().GetCostumesArray()) EXPECT_TRUE(base.count(name)) << name;
        for (CostumeType always : {CostumeType::Shoes, CostumeType::Eyes, CostumeType::Mouth, CostumeType::Body_Color})
            EXPECT_FALSE(wornSkin(always).empty());
        EXPECT_TRUE(wornSkin(CostumeType::Dress).empty());
    }
}

TEST_F(DressUpSceneTest, ShuffleWearsOnlyOwnedCostumesAndRespectsTheBottomRules) {
    openScene();
    for (auto* c : Game::FactoryCostume::GetCostumesByType(CostumeType::Dress)) c->data().Unlock();
    for (auto* c : Game::FactoryCostume::GetCostumesByType(CostumeType::Skirt)) c->data().Unlock();
    // These flags show that dresses and skirts both turned up within the 40 shuffles. Without them
    // the check on dresses could pass without ever having run.
    bool sawDress = false, sawSkirt = false;
    for (int i = 0; i < 40; ++i) {
        edit(Game::DressUpEditButtonType::Shuffle);
        bool dress = !wornSkin(CostumeType::Dress).empty();
        sawDress |= dress;
        sawSkirt |= !wornSkin(CostumeType::Skirt).empty();
        // A dress takes the place of the shirt, so the two must not be worn together.
        if (dress) {
            EXPECT_TRUE(wornSkin(CostumeType::Shirt).empty());
        }
        for (auto& name : worn().GetCostumesArray()) EXPECT_TRUE(costume(name)->data().isUnlocked()) << name;
    }
    EXPECT_TRUE(sawDress);
    EXPECT_TRUE(sawSkirt);
}

TEST_F(DressUpSceneTest, SaveStoresTheOutfitAndGoesHome) {
    openScene();
    costume("hat_cap")->data().Unlock();
    click(cellOf("hat_cap"));
    // The move home is read from the log, so the capture has to exist before the click that causes
    // it.
    engine::Log::Capture capture;
    click(namedButton("ButtonSave"));
    EXPECT_EQ(toastText(), "Character saved");
    // The album was empty before, so exactly one entry means that the click saved once.
    ASSERT_EQ(Game::DataAlbum::datas().size(), 1u);
    auto names = Game::DataAlbum::datas()[0].costumes();
    EXPECT_NE(std::find(names.begin(), names.end(), "hat_cap"), names.end());
    tick();
    EXPECT_TRUE(capture.contains("Scene 'MainScene'"));
}

TEST_F(DressUpSceneTest, ExitAsksFirstAndLeavesWithoutSaving) {
    openScene();
    costume("hat_cap")->data().Unlock();
    click(cellOf("hat_cap"));
    engine::Log::Capture capture;

    click(namedButton("ButtonExit"));
    runFor(0.4f);
    ASSERT_NE(confirm(), nullptr);
    EXPECT_EQ(confirm()->_txtMessage->text(), "Character is not saved\nDo you want to return home page?");
    // Answering no must close the dialog, stay in the scene and keep the unsaved hat on. The wait
    // lets the dialog disappear before it is looked up again.
    click(confirm()->_btnNo.get());
    runFor(0.5f);
    EXPECT_EQ(confirm(), nullptr);
    EXPECT_FALSE(capture.contains("MainScene"));
    EXPECT_EQ(wornSkin(CostumeType::Hat), "hat_cap");

    click(namedButton("ButtonExit"));
    runFor(0.4f);
    ASSERT_NE(confirm(), nullptr);
    click(confirm()->_btnYes.get());
    runFor(0.5f);
    EXPECT_TRUE(capture.contains("Scene 'MainScene'"));
    // The hat must be in no saved outfit; an album without entries passes as well.
    for (auto& outfit : Game::DataAlbum::datas())
        EXPECT_EQ(std::find(outfit.costumes().begin(), outfit.costumes().end(), "hat_cap"), outfit.costumes().end());
}

TEST_F(DressUpSceneTest, CheckMissingTabChangesNothing) {
    openScene();
    EXPECT_TRUE(tabs()->CheckMissingTab().empty());
    // A copy, kept to compare with at the end.
    auto types = tabs()->_costumeTypes;
    tabs()->_costumeTypes.pop_back();
    // The missing type is reported but not added. The test puts it back itself, and the last
    // comparison would find one entry too many if the call had done so too.
    EXPECT_EQ(tabs()->CheckMissingTab(), std::vector<CostumeType>{CostumeType::Body_Color});
    tabs()->_costumeTypes.push_back(CostumeType::Body_Color);
    EXPECT_EQ(tabs()->_costumeTypes, types);
}

}  // namespace
