// The prop reward reel in its three forms: the strip of unowned props, the award kept by the data
// store, the ad-gated opening and the hand-over, the puzzle form hiding itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "_Scriptable/LootboxData.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/UI/Lootbox.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ads_fixture.h"
#include "scenes/mode_scene.h"
#include "scenes/prop_templates.h"
#include "scenes/reward_reel_templates.h"

namespace {

using ads_test::AdFormat;
using engine::Prefs;
using Form = scenes::PropReelForm;
using Zet::PropClass;

// Drives the prop reward reel through real frames against a temporary copy of the shipped content,
// and checks what it offers, awards and does next. A test builds a reel with reel(), activates it
// with show(), then either spins it through CaseOpen or uses landOn() to stop it over a chosen
// cell. Snapping makes the prop owned in the data store; about three seconds later the reel hands
// over by form and level, which the counters wins_ and adReels_ record. Ownership and the saved
// keys outlive a single reel, so a test that builds several must reset them or allow for them.
class PropReelTest : public game_ads_test::GameAdsTest {
protected:
    // Copies just the folders the reel and the store need, so a test works on its own content
    // tree. The parent folder has to exist before the recursive copy can create the part inside
    // it.
    PropReelTest() {
        const std::filesystem::path shipped = std::filesystem::path(HM_CONTENT_DIR) / "Resources";
        for (const char* part : {"Props", "Tiles", "Paints", "HomeData", "Data", "Skeletons"}) {
            auto to = content_.path() / "Resources" / part;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(shipped / part, to, std::filesystem::copy_options::recursive);
        }
        // The static initialiser runs once per process, however many fixtures are constructed, so
        // the prop templates are registered a single time. The comma expression turns the call
        // into a value that can initialise the flag.
        static const bool registered = (scenes::registerPropTemplates(), true);
        (void)registered;
    }

    // Creates the services on first use, and again whenever no instance exists, so callers never
    // have to set them up. Call it afresh after restart() rather than keeping the old reference.
    DataManager& store() {
        if (!DataManager::instance()) scenes::addModeSceneServices();
        return *DataManager::instance();
    }
    // Carpets 0 to 3: id 0 is owned from the start.
    std::shared_ptr<LootboxData> carpets() {
        auto data = std::make_shared<LootboxData>();
        for (int id = 0; id < 4; ++id) data->props.push_back(store().PropTemplate(PropClass::Carpet, id));
        return data;
    }
    // Looks the prop up with at(), so an id the store did not load throws instead of quietly
    // adding an empty entry.
    Props* carpet(int id) { return store().propDictionary.at(PropClass::Carpet).at(id); }

    // The store is brought up before the reel is built, whatever data the caller passes. Both
    // callbacks count into the fixture, so the totals cover every reel built in a test, not just
    // the latest one.
    Lootbox* reel(Form form, std::shared_ptr<LootboxData> data) {
        store();
        Lootbox* made = scenes::buildPropReel(canvas_, form, std::move(data));
        made->onWin.add([this] { ++wins_; });
        made->onOpenAdsLootBox.add([this] { ++adReels_; });
        return made;
    }
    // The frame after activation lets the reel fill its strip, so its contents can be checked as
    // soon as show() returns.
    void show(Lootbox* r) {
        r->gameObject()->setActive(true);
        tick();
    }
    // The distance between neighbouring cells is one sample width plus the layout gap; leaving out
    // the spacing would make the error grow with each cell.
    float cellWidth(Lootbox* r) { return r->sample->rect().width + r->hlg->spacing(); }
    // Opens the strip standing still over a cell, so it snaps there.
    void landOn(Lootbox* r, int cell) {
        // Starting the scroll directly skips CaseOpen, and with it the ad that the ad form asks
        // for first. With zero velocity and the content at minus cell times cell width, the reel
        // settles where it stands: cell 2 puts x at two cell widths left of zero.
        r->DelayScroll();
        r->scroller->setVelocity({0, 0});
        r->contentPanel->setAnchoredPosition({-cell * cellWidth(r), 0});
        runUntil([r] { return r->isSnapped; }, 5);
        // A fatal assertion here leaves only this helper, so the calling test carries on with its
        // own checks.
        ASSERT_TRUE(r->isSnapped);
    }
    static bool owns(DataManager& s, Props* p) {
        const auto& list = s.purchasedProps[p->pClass];
        return std::find(list.begin(), list.end(), p->id) != list.end();
    }

    int wins_ = 0;
    int adReels_ = 0;
};

TEST_F(PropReelTest, SlotsRepeatTheUnownedPropsInCellsFittedToTheirSizeAndRefillAfresh) {
    Lootbox* r = reel(Form::Free, carpets());
    show(r);
    ASSERT_EQ(r->propBonus.size(), 3u);
    // Three unowned carpets fill the slots in rotation: j = 0, 1, 2, 3 gives ids 1, 2, 3, 1.
    // Carpet 0 never appears because it is already owned.
    for (int j = 0; j < RewardReel::SlotCount; ++j) EXPECT_EQ(r->bonusArr[j], carpet(1 + j % 3)) << j;
    // One child more than the slots: child 0 is not a slot, so slot n on the strip shows
    // bonusArr[n - 1].
    ASSERT_EQ(r->contentPanel->childCount(), 1 + RewardReel::SlotCount);
    // Steps of 17 check a spread of slots (1, 18, 35 and so on) instead of every one. As 17 is not
    // a multiple of 3, successive picks show different carpets.
    for (int n = 1; n <= RewardReel::SlotCount; n += 17) {
        auto* picture = r->contentPanel->getChild(n)->getChild(0)->gameObject()->getComponent<engine::Image>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->sprite(), r->bonusArr[n - 1]->spr) << n;
        const engine::Vec2 size = picture->gameObject()->getComponent<engine::RectTransform>()->sizeDelta();
        // Only the longer side is bounded, so a picture keeps within the cell whatever its
        // proportions; the small margin absorbs float rounding.
        EXPECT_LE(std::max(size.x, size.y), Lootbox::FitSize + 1e-3f);
    }
    EXPECT_FALSE(r->review->gameObject()->activeSelf());

    // Showing the reel a second time must replace its contents. If it appended, there would be six
    // candidates and twice as many slots.
    r->gameObject()->setActive(false);
    show(r);
    EXPECT_EQ(r->propBonus.size(), 3u);
    EXPECT_EQ(r->contentPanel->childCount(), 1 + RewardReel::SlotCount);
}

TEST_F(PropReelTest, TheWonPropIsOwnedAndSavedAtOnceAndTheAdReelNoLongerOffersIt) {
    // A level past the first makes the free reel lead on to the ad reel; at level 0 it would
    // report a win instead.
    Prefs::setInt("currentLevel", 2);
    auto data = carpets();
    Lootbox* free = reel(Form::Free, data);
    show(free);
    landOn(free, 2);
    // Cell 2 corresponds to index 1, because the strip's cells count from 1 and the array from 0.
    // With carpets 1 to 3 on offer that is carpet 2.
    Props* won = free->bonusArr[1];
    // Checked before any time passes after the snap: the award must not wait for the hand-over, or
    // leaving during the pause would lose it.
    EXPECT_TRUE(owns(store(), won));
    const auto& rewards = store().reward;
    EXPECT_NE(std::find(rewards.begin(), rewards.end(), DataManager::ItemData{won->pClass, won->id}), rewards.end());
    EXPECT_TRUE(free->review->gameObject()->activeSelf());
    EXPECT_EQ(free->review->sprite(), won->spr);

    // The two runs bracket the three-second pause: nothing has happened at 2.9 seconds, and the
    // hand-over is done by 3.1.
    runFor(2.9f);
    EXPECT_EQ(adReels_, 0);
    runFor(0.2f);
    EXPECT_EQ(adReels_, 1);
    EXPECT_EQ(wins_, 0);
    EXPECT_FALSE(free->gameObject()->activeSelf());
    EXPECT_EQ(Prefs::getInt("looted"), 1);

    Lootbox* ad = reel(Form::Ad, data);
    show(ad);
    // Both reels share the same candidate data, so the drop from three to two comes from the
    // ownership check made when the reel fills, not from an edit to the list.
    EXPECT_EQ(ad->propBonus.size(), 2u);
    EXPECT_EQ(std::find(ad->propBonus.begin(), ad->propBonus.end(), won), ad->propBonus.end());

    // A new run's store reads it as owned and as a reward item.
    const int id = won->id;
    // Only the id crosses the restart; the prop is looked up again in the new store.
    restart();
    DataManager& again = store();
    EXPECT_TRUE(owns(again, carpet(id)));
    EXPECT_NE(std::find(again.reward.begin(), again.reward.end(), DataManager::ItemData{PropClass::Carpet, id}), again.reward.end());
}

TEST_F(PropReelTest, HandOverByFormAndLevel) {
    // One row per outcome: level is written to currentLevel, wins and adReels are the expected
    // callback counts, and hidden tells whether the reel has deactivated itself by the end.
    struct Case {
        const char* name;
        Form form;
        int level;
        int wins, adReels;
        bool hidden;
    };
    const Case cases[] = {
        {"first level: home", Form::Free, 0, 1, 0, false},
        {"later level: the ad reel", Form::Free, 4, 0, 1, true},
        {"the ad reel: home", Form::Ad, 4, 1, 0, false},
        {"puzzle: hides", Form::RoomSort, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State left by the previous row would spoil the next. A stale looted key would satisfy
        // the last check by itself, and since landing on cell 1 wins the first unowned carpet,
        // three rows without the ownership reset would leave the puzzle row nothing to offer.
        Prefs::deleteKey("looted");
        Prefs::setInt("currentLevel", c.level);
        store().purchasedProps[PropClass::Carpet] = {0};
        wins_ = adReels_ = 0;
        Lootbox* r = reel(c.form, carpets());
        show(r);
        landOn(r, 1);
        runFor(3.05f);
        EXPECT_EQ(wins_, c.wins);
        EXPECT_EQ(adReels_, c.adReels);
        EXPECT_EQ(!r->gameObject()->activeSelf(), c.hidden);
        EXPECT_EQ(Prefs::getInt("looted"), 1);
        engine::destroyImmediate(r->gameObject());
    }
}

TEST_F(PropReelTest, ThePuzzleReelSpinsLandsInsideTheStripAndHidesAlsoWhenDeclinedOrEmpty) {
    Lootbox* r = reel(Form::RoomSort, carpets());
    show(r);
    r->CaseOpen();
    runFor(0.6f);
    ASSERT_TRUE(r->opened);
    // Still faster than the snap threshold, so the reel is really spinning at this point and has
    // not settled early.
    EXPECT_GT(r->scroller->velocity().length(), RewardReel::SnapSpeed);
    ASSERT_TRUE(runUntil([r] { return r->isSnapped; }, 20));
    EXPECT_GE(r->curItem, 1);
    EXPECT_LE(r->curItem, RewardReel::SlotCount);
    // Exact equality is intended: snapping places the content on the cell rather than leaving it
    // close by.
    EXPECT_EQ(r->contentPanel->anchoredPosition().x, -cellWidth(r) * r->curItem);
    runFor(3.1f);
    EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_EQ(wins_ + adReels_, 0);

    Lootbox* declined = reel(Form::RoomSort, carpets());
    show(declined);
    ASSERT_TRUE(declined->nothank);
    declined->NothankClick();
    EXPECT_FALSE(declined->gameObject()->activeSelf());

    // Everything owned: it hides the moment it shows.
    auto owned = std::make_shared<LootboxData>();
    // Carpet 0 is owned from the start, so the filtered list is empty although the data has an
    // entry.
    owned->props.push_back(store().PropTemplate(PropClass::Carpet, 0));
    // The first reel in this test also finished, so the key is cleared to show that an empty reel
    // sets it by itself.
    Prefs::deleteKey("looted");
    Lootbox* empty = reel(Form::RoomSort, owned);
    show(empty);
    EXPECT_FALSE(empty->gameObject()->activeSelf());
    EXPECT_EQ(Prefs::getInt("looted"), 1);
    EXPECT_EQ(wins_ + adReels_, 0);
}

TEST_F(PropReelTest, ABoxWithoutItsSkeletonIsLoggedAndTheStripStillSpins) {
    engine::Log::Capture log;
    Lootbox* r = reel(Form::Free, carpets());
    // The skeleton is removed before the reel is first shown, so showing and opening both have to
    // cope without it.
    r->box->setSkeletonData(nullptr);
    show(r);
    r->CaseOpen();
    runFor(0.6f);
    EXPECT_TRUE(r->opened);
    // Exactly one error: the missing skeleton is reported once, not on each frame.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has no skeleton"), 1);
}

TEST_F(PropReelTest, TheAdReelOpensOnlyAfterAWatchedAd) {
    // Every rewarded load fails, so no ad can become ready. The script is set before the ads
    // start, ahead of the first load.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    Lootbox* r = reel(Form::Ad, carpets());
    show(r);
    r->CaseOpen();
    runFor(1.0f);
    EXPECT_FALSE(r->opened);
    // Both buttons stay, so the player can try again or decline.
    EXPECT_TRUE(r->btn_Open->gameObject()->activeSelf());
    EXPECT_TRUE(r->nothank->gameObject()->activeSelf());
    EXPECT_EQ(toastText(), "No ads available at the moment, try again later!");
    // Declining still ends the level.
    r->NothankClick();
    EXPECT_EQ(wins_, 1);
}

TEST_F(PropReelTest, TheAdReelSpinsAfterTheAdRewards) {
    script(AdFormat::Rewarded).shows.push_back(closesAfter(0.5f));
    startWithFreeTimings();
    Lootbox* r = reel(Form::Ad, carpets());
    show(r);
    // Opening before the ad has loaded would take the no-ads path, so the test waits for readiness
    // first.
    ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f));
    r->CaseOpen();
    ASSERT_TRUE(runUntil([r] { return r->opened; }, 3.0f));
    EXPECT_FALSE(r->btn_Open->gameObject()->activeSelf());
    EXPECT_FALSE(r->nothank->gameObject()->activeSelf());
}

TEST_F(PropReelTest, TheSampleCandidatesNameShippedProps) {
    engine::Log::Capture log;
    for (const char* path : {scenes::kLootboxData, scenes::kLootboxDataRoomSort}) {
        SCOPED_TRACE(path);
        const auto data = engine::Resources::load<LootboxData>(path);
        ASSERT_TRUE(data);
        EXPECT_GE(data->props.size(), 8u);
        for (const auto& t : data->props) {
            ASSERT_TRUE(t);
            Props* p = t->prototype()->getComponent<Props>();
            ASSERT_TRUE(p);
            EXPECT_GT(p->id, 0) << "id 0 of each class is owned from the start";
        }
    }
    // Loading logs an error for a name without a template and drops the entry, so a clean log
    // shows that no candidate was lost.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
