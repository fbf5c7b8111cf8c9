// The reward reels: the strip's slots, the snap, the award and the hand-over to the win screen;
// and the claim effect's flights.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/LootboxData.h"
#include "_Scripts/UI/LootboxDress.h"
#include "_Scripts/UI/UIClaimEffect.h"
#include "costume_fixture.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "scenes/reward_reel_templates.h"

namespace {

using Step = RewardReel::Step;

// Builds reels under one canvas and counts their two outcomes, so a test can tell a win from a
// move to the ad reel without having either screen.
class RewardReelTest : public costume_test::CostumeTest {
protected:
    RewardReelTest() { canvas_ = engine::ui::createCanvas("Canvas")->transform(); }

    // Costumes made for the test; the first `owned` of them are free (owned), the rest cost gems.
    std::vector<Game::Costume*> costumes(int count, int owned = 0) {
        std::vector<Game::Costume*> made;
        for (int i = 0; i < count; ++i) {
            // Static, so numbering runs on across calls and tests, and two calls never ask for the
            // same skin name.
            static int made_so_far = 0;
            const std::string skin = "reel_" + std::to_string(made_so_far++);
            auto* c = engine::Template::find(costume_test::addTestCostume(skin, Game::CostumeType::Hat))->prototype()->getComponent<Game::Costume>();
            // A costume with index below `owned` keeps the price it was made with. costumes(4, 1)
            // therefore gives one owned costume followed by three that cost 10 gems.
            if (i >= owned) c->data().setPrice(Game::CostumePrice(Game::CostumePrice::Type::Gem, 10));
            made.push_back(c);
        }
        return made;
    }

    LootboxDress* dressReel(std::vector<Game::Costume*> candidates) {
        auto data = std::make_shared<DressLootboxData>();
        data->costumes = std::move(candidates);
        LootboxDress* reel = scenes::buildDressReel(canvas_, data);
        // Both listeners capture the fixture, and the counts add up over all reels made in a test.
        // A test that builds several reels has to reset them itself.
        reel->onWin.add([this] { ++wins_; });
        reel->onOpenAdsLootBox.add([this] { ++adReels_; });
        return reel;
    }
    // Activation alone is not enough: the frame after it lets the reel's start-up work finish
    // before the strip is examined.
    void show(RewardReel* reel) {
        reel->gameObject()->setActive(true);
        step();
    }
    // The distance between neighbouring slots. A strip resting on cell n has its content at -n
    // times this width.
    float cellWidth(RewardReel* reel) { return reel->sample->rect().width + reel->hlg->spacing(); }
    float contentX(RewardReel* reel) { return reel->contentPanel->anchoredPosition().x; }
    // Frames until the strip has snapped, at most `limit` seconds.
    void runUntilSnapped(RewardReel* reel, float limit = 20) {
        // Running out of time ends the loop silently, so callers assert isSnapped afterwards.
        for (float t = 0; t < limit && !reel->isSnapped; t += 1.0f / 60) step();
    }

    engine::Transform* canvas_ = nullptr;
    int wins_ = 0;
    int adReels_ = 0;
};

TEST(RewardReelRules, SnapCellRoundsHalvesToEvenInsideTheStrip) {
    struct Case {
        float cells;  // content x in cell widths, to the left
        int cell;
    };
    // Ties go to the even cell: 4.5 gives 4 but 5.5 gives 6. Results are held to 1..50, so 0 and
    // -3 (content pushed to the right) give 1, and 80 gives 50.
    const Case cases[] = {{4.5f, 4}, {5.5f, 6}, {4.4f, 4}, {4.6f, 5}, {0, 1}, {-3, 1}, {50.4f, 50}, {80, 50}};
    for (const Case& c : cases) EXPECT_EQ(RewardReel::SnapCell(-c.cells * 300, 300), c.cell) << c.cells;
    // A zero cell width leaves nothing to divide by, and the first cell is the answer.
    EXPECT_EQ(RewardReel::SnapCell(-900, 0), 1);
}

TEST(RewardReelRules, HandOverTable) {
    struct Case {
        bool costume, roomSort, reward;
        int level;
        RewardReel::HandOver expected;
    };
    // The room sort form wins over the level. Otherwise the level that ends without an ad reel
    // differs by kind: level 0 for props, level 1 for costumes, so a costume at level 0 still
    // opens the ad reel.
    const Case cases[] = {
        {false, true, false, 0, {Step::Hide, "looted"}},        // puzzle form, whatever the level
        {false, true, false, 7, {Step::Hide, "looted"}},
        {false, false, false, 0, {Step::EndLevel, "looted"}},   // first level: no ad reel
        {false, false, true, 4, {Step::EndLevel, "looted"}},    // the ad reel ends the level
        {false, false, false, 2, {Step::OpenAdsReel, "looted"}},
        {true, false, false, 1, {Step::EndLevel, "lootedProp"}},
        {true, false, false, 3, {Step::OpenAdsReel, "lootedProp"}},
        {true, false, false, 0, {Step::OpenAdsReel, "lootedProp"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardReel::HandOverFor(c.costume, c.roomSort, c.reward, c.level), c.expected)
            << c.costume << c.roomSort << c.reward << " level " << c.level;
}

TEST_F(RewardReelTest, SlotsRepeatTheUnownedCandidatesAndRefillingStartsAfresh) {
    // The first of four is owned, which leaves all[1] to all[3] as the pool. Slot 0 shows all[1],
    // slot 2 shows all[3] and slot 3 starts again at all[1].
    const auto all = costumes(4, 1);
    LootboxDress* reel = dressReel(all);
    show(reel);
    ASSERT_EQ(reel->propBonus.size(), 3u);
    for (int j = 0; j < RewardReel::SlotCount; ++j) EXPECT_EQ(reel->bonusArr[j], all[1 + j % 3]) << j;
    // The panel holds one child besides the slots. A second fill that only appended would raise
    // this to 1 + 2 * SlotCount.
    EXPECT_EQ(reel->contentPanel->childCount(), 1 + RewardReel::SlotCount);

    // Shown a second time (the puzzle can), the strip is filled anew, not doubled.
    reel->gameObject()->setActive(false);
    show(reel);
    EXPECT_EQ(reel->propBonus.size(), 3u);
    EXPECT_EQ(reel->contentPanel->childCount(), 1 + RewardReel::SlotCount);
    // Showing a reel that still has something to give must not hand over by itself.
    EXPECT_EQ(wins_ + adReels_, 0);
}

TEST_F(RewardReelTest, SnapStepGrowsEachFrameAndLandsExactlyOnTheCell) {
    LootboxDress* reel = dressReel(costumes(3));
    show(reel);
    reel->snapingForce = 600;
    // Called directly to skip the button and its wait. The spin's velocity is then zeroed, so the
    // very next frame starts the snap from a known position.
    reel->DelayScroll();
    reel->scroller->setVelocity({0, 0});
    const float w = cellWidth(reel);
    // 7.3 cells rounds to cell 7, so the strip has to travel 0.3 of a cell back to the right.
    reel->contentPanel->setAnchoredPosition({-7.3f * w, 0});

    const float dt = 1.0f / 60;
    step(dt);
    EXPECT_EQ(reel->curItem, 7);
    // The speed grows by 600 / 60 = 10 units each frame: the strip moves 10 in the first frame and
    // 20 in the second.
    EXPECT_FLOAT_EQ(reel->snapSpd, 600 * dt);
    EXPECT_FLOAT_EQ(contentX(reel), -7.3f * w + 600 * dt);
    step(dt);
    EXPECT_FLOAT_EQ(reel->snapSpd, 2 * 600 * dt);
    runUntilSnapped(reel);
    ASSERT_TRUE(reel->isSnapped);
    EXPECT_FALSE(reel->opened);
    // Compared exactly, not within a tolerance: the growing step would overshoot the cell, so the
    // last one has to place the strip on it.
    EXPECT_EQ(contentX(reel), -7 * w);
    EXPECT_EQ(reel->curItem, 7);
}

TEST_F(RewardReelTest, SpinLandsInsideTheStripAndAwardsAndSavesTheCostume) {
    engine::Prefs::setInt("currentLevel", 1);
    const auto all = costumes(3);
    LootboxDress* reel = dressReel(all);
    show(reel);
    reel->CaseOpen();
    EXPECT_FALSE(reel->btn_Open->gameObject()->activeSelf());
    // CaseOpen hides the button at once, but the spin begins only after a short delay that this
    // wait covers.
    seconds(0.6f);
    ASSERT_TRUE(reel->opened);
    EXPECT_GT(reel->scroller->velocity().length(), RewardReel::SnapSpeed);
    runUntilSnapped(reel);
    ASSERT_TRUE(reel->isSnapped);
    // The range is asserted before curItem is used below. It counts cells from 1 while bonusArr
    // counts from 0, so a 0 here would index before the first slot.
    ASSERT_GE(reel->curItem, 1);
    ASSERT_LE(reel->curItem, RewardReel::SlotCount);
    EXPECT_EQ(contentX(reel), -cellWidth(reel) * reel->curItem);

    Game::Costume* won = reel->bonusArr[reel->curItem - 1];
    EXPECT_TRUE(won->data().isUnlocked());
    ASSERT_TRUE(reel->pickedCostume);

    // Saved at once: a new run reads the costume as owned.
    const std::string skin = won->skin();
    // The skin was copied into its own string first, so nothing after the restart needs the won
    // costume object.
    restart();
    EXPECT_TRUE(Game::DataCostume::Get(skin).isUnlocked());
}

TEST_F(RewardReelTest, SnapForceNotAboveZeroIsLoggedAndTheStripStillLands) {
    engine::Log::Capture log;
    LootboxDress* reel = dressReel(costumes(2));
    show(reel);
    // With no force the step would grow by 0 each frame and the strip would never arrive. It must
    // still reach cell 3, the nearest to 3.4.
    reel->snapingForce = 0;
    reel->DelayScroll();
    reel->scroller->setVelocity({0, 0});
    reel->contentPanel->setAnchoredPosition({-3.4f * cellWidth(reel), 0});
    runUntilSnapped(reel);
    EXPECT_TRUE(reel->isSnapped);
    EXPECT_EQ(reel->curItem, 3);
    // Exactly one error for the whole snap, not one for each frame.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "snapingForce"), 1);
}

TEST_F(RewardReelTest, HandsOverAfterTheRevealOrAtOnceWhenEverythingIsOwned) {
    struct Case {
        int level;
        int owned;  // of 2 candidates
        float wait;
        int wins, adReels;
        bool hidden;
    };
    // Level 1 ends the level for costumes and level 5 opens the ad reel, which hides this one. The
    // waits of 2.4 and 2.6 seconds bracket the end of the reveal.
    const Case cases[] = {
        {1, 2, 0, 1, 0, false},    // nothing to give: at once
        {5, 2, 0, 0, 1, true},
        {1, 0, 2.4f, 0, 0, false},  // not before the reveal has played
        {1, 0, 2.6f, 1, 0, false},
        {5, 0, 2.6f, 0, 1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Each row expects only its own hand-over in the key, so the previous row's count has to
        // go.
        engine::Prefs::deleteKey("lootedProp");
        engine::Prefs::setInt("currentLevel", c.level);
        wins_ = adReels_ = 0;
        // Fresh costumes for each row, since a spin unlocks the one it lands on and would change
        // the next row's number of owned ones.
        LootboxDress* reel = dressReel(costumes(2, c.owned));
        ++n;
        show(reel);
        // With both owned, show() has already handed over, and there is no spin to wait for.
        if (c.owned < 2) {
            reel->DelayScroll();
            reel->scroller->setVelocity({0, 0});
            reel->contentPanel->setAnchoredPosition({-2 * cellWidth(reel), 0});
            runUntilSnapped(reel);
            ASSERT_TRUE(reel->isSnapped);
            seconds(c.wait);
        }
        EXPECT_EQ(wins_, c.wins);
        EXPECT_EQ(adReels_, c.adReels);
        EXPECT_EQ(!reel->gameObject()->activeSelf(), c.hidden);
        EXPECT_EQ(engine::Prefs::getInt("lootedProp"), c.wins + c.adReels);
        engine::destroyImmediate(reel->gameObject());
    }
}

TEST_F(RewardReelTest, NoThanksEndsTheLevel) {
    LootboxDress* reel = dressReel(costumes(2));
    show(reel);
    reel->NothankClick();
    EXPECT_EQ(wins_, 1);
}

// The claim effect over a gem target, with two kinds of icons after a win.
class ClaimEffectTest : public RewardReelTest {
protected:
    UIClaimEffect* effect() {
        auto* target = engine::GameObject::create("GemCounter")->transform();
        target->setPosition({400, 900, 0});
        target_ = target;
        UIClaimEffect* made = scenes::addClaimEffect(canvas_, target);
        // Copied before the first entry changes, so both share the same icon setup and differ only
        // in number: 2 and 3 icons.
        UIClaimEffect::Effect second = made->startEffect[0];
        second.numOfEffect = 3;
        made->startEffect[0].numOfEffect = 2;
        made->startEffect.push_back(second);
        made->startEffect.push_back({});  // an entry without an icon is skipped
        made->gemClaimEffect.numOfEffect = 4;
        return made;
    }
    // Flying icons are children of the effect, so the child count is the number in flight.
    int icons(UIClaimEffect* e) { return e->transform()->childCount(); }
    engine::Transform* target_ = nullptr;
};

TEST_F(ClaimEffectTest, WinFlightsByProgressKey) {
    struct Case {
        bool present;
        int value;
        int flown;
    };
    // No key means no win and no icons. The value 3 launches both entries, 2 + 3 = 5, while -1
    // launches only the first, 2.
    const Case cases[] = {{false, 0, 0}, {true, 3, 5}, {true, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.present)
            engine::Prefs::setInt(UIClaimEffect::ProgressKey, c.value);
        else
            engine::Prefs::deleteKey(UIClaimEffect::ProgressKey);
        UIClaimEffect* e = effect();
        step();
        // The flights start about three seconds in, so just before that there must be none.
        seconds(2.9f);
        EXPECT_EQ(icons(e), 0);
        // Icons vanish on arrival, so the peak is recorded. It equals the total because all of
        // them are in the air together at some moment.
        int most = 0;
        for (int i = 0; i < 180; ++i) {
            step();
            most = std::max(most, icons(e));
        }
        EXPECT_EQ(most, c.flown);
        seconds(1.0f);
        EXPECT_EQ(icons(e), 0) << "every icon arrived and went";
        // The start uses the key up, even for -1, so a later start does not repeat the flights.
        EXPECT_FALSE(engine::Prefs::hasKey(UIClaimEffect::ProgressKey));
        engine::destroyImmediate(e->gameObject());
    }
}

TEST_F(ClaimEffectTest, ClaimFliesGemsFromAWorldPointToTheTarget) {
    UIClaimEffect* e = effect();
    // No spawn delay puts one icon out per frame, so all four exist after five frames. The spawn
    // scatter is 10 units on each axis, which sets the tolerance below.
    e->gemClaimEffect.delayTimeSpawn = 0;
    e->gemClaimEffect.randomSpawn = 10;
    step();
    e->Claim({-200, 50});
    // One icon a frame; none arrives before its flight's delay and duration.
    frames(5);
    ASSERT_EQ(icons(e), 4);
    for (engine::Transform* icon : e->transform()->children()) {
        EXPECT_NEAR(icon->position().x, -200, 10.01f);
        EXPECT_NEAR(icon->position().y, 50, 10.01f);
    }
    // Five frames have already passed, about 0.08 seconds at 60 frames a second, so this stops
    // shortly before the first arrival. The next 0.2 seconds cover the last icon, which left a few
    // frames later.
    seconds(UIClaimEffect::FlightDelay + UIClaimEffect::FlightTime - 0.15f);
    EXPECT_EQ(icons(e), 4);
    seconds(0.2f);
    EXPECT_EQ(icons(e), 0);
}

}  // namespace
