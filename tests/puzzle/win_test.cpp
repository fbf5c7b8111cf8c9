/*
 * Plays levels to their end and checks the win popup: its fade and pulse, the loot bar and reel,
 * the gem counters, and the claims that pay and lead home. Helpers step frame by frame until the
 * win screen appears, because the animation times are counted from that frame. Claims are judged
 * by the stored keys, which are given known values before the level is solved. The last case
 * leaves both playing and claiming to the autoplay component.
 */
#include <gtest/gtest.h>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/LevelClean.h"
#include "_Scripts/UI/ModePuzzleWin.h"
#include "engine/audio/audio.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "roomsort_fixture.h"
#include "scenes/roomsort_autoplay.h"

using namespace roomsort_test;
using engine::Prefs;

namespace {

const std::string kOne = StageText({{{1, ""}}});

// Inactive objects are searched too, so a hidden popup can be found. Zero or several matches throw
// with their number, rather than letting a test go on with whichever came first.
template <class T>
T& Only() {
    auto all = engine::findObjectsOfType<T>(true);
    if (all.size() != 1) throw std::runtime_error("expected one component, found " + std::to_string(all.size()));
    return *all[0];
}

class WinTest : public RoomSortTest {
protected:
    LevelClean& popup() { return Only<LevelClean>(); }
    ModePuzzleWin& win() { return Only<ModePuzzleWin>(); }
    engine::CanvasGroup& group() { return *popup()._canvasGroup; }
    // Plays the level at that index to its end (the index is then one higher) and steps to the
    // frame the popup begins to show its win screen.
    void Win(int start) {
        Open(start);
        SolveStage();
        UntilWinScreen();
    }
    void UntilWinScreen() {
        // The loop gives up after 240 frames, so a popup that stays away fails the check below
        // instead of hanging the test.
        for (int frame = 0; frame < 240 && !win().gameObject()->activeInHierarchy(); ++frame) step();
        ASSERT_TRUE(win().gameObject()->activeInHierarchy());
    }
    // Presses and releases at the centre of a screen element, a frame after each.
    void Tap(engine::Transform* t) {
        // A screen element's position already is a screen position, so it goes in without the
        // conversion that pieces on the board need.
        const engine::Vec2 at{t->position().x, t->position().y};
        engine::InputInjector::pointerDown(0, at);
        step();
        engine::InputInjector::pointerUp(0, at);
        step();
    }
    // The badge is reached as the first child of the button, so this depends on the order of the
    // children.
    bool Badge() { return win().adsBtn->transform()->getChild(0)->gameObject()->activeSelf(); }
    float Bar() { return win().lootBoxImg->fillAmount(); }
    std::string Progress() { return win().lootBoxProgress->text(); }
    int LevelCompleteSounds() {
        int n = 0;
        for (const auto& p : engine::Audio::played()) n += p.clip == "room_sort_level_complete";
        return n;
    }
};

TEST_F(WinTest, ThePopupFadesInPulsesOnceAndFadesOutOnNext) {
    Levels({{kOne}, {kOne}});
    Win(0);
    ASSERT_TRUE(popup().isShow());
    EXPECT_TRUE(popup()._root->activeSelf());
    EXPECT_FALSE(group().interactable());
    // Win stops on the first frame of the fade, before the sound is due; it must have played
    // exactly once by the time the fade is done.
    EXPECT_EQ(LevelCompleteSounds(), 0);
    seconds(0.1f);
    EXPECT_GT(group().alpha(), 0.2f);
    EXPECT_LT(group().alpha(), 0.8f);
    // A second show changes nothing.
    popup().Show();
    EXPECT_GT(group().alpha(), 0.2f);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(group().alpha(), 1);
    EXPECT_TRUE(group().interactable());
    EXPECT_TRUE(popup()._particleRoot->activeSelf());
    EXPECT_EQ(LevelCompleteSounds(), 1);
    // The pulse is caught 0.45 s into the show, where the scale must have dipped below 0.95, and
    // 0.4 s later it must be back at 1.
    seconds(0.2f);
    EXPECT_LT(popup()._popupRoot->localScale().x, 0.95f);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(popup()._popupRoot->localScale().x, 1);
    // Clearing the list here makes the first name left after the click the one that the click
    // caused.
    posted.clear();
    popup()._btnNext->onClick.raise();
    step();
    EXPECT_FALSE(popup().isShow());
    EXPECT_FALSE(group().interactable());
    EXPECT_FALSE(popup()._particleRoot->activeSelf());
    EXPECT_EQ(Names(posted, {"CameraFitBounds"})[0], "LoadStart");
    EXPECT_EQ(index(), 1);
    // The popup is already on its way out; a second Hide must not keep the fade from reaching 0.
    popup().Hide();
    seconds(0.25f);
    EXPECT_FALSE(popup()._root->activeSelf());
    EXPECT_FLOAT_EQ(group().alpha(), 0);
}

TEST_F(WinTest, TryAgainReplaysTheLevelJustWonWithItsReward) {
    Levels({{kOne}, {kOne}});
    Win(0);
    seconds(0.3f);
    // Winning moved the index to 1. Trying again takes it back to 0, and solving the level once
    // more brings it to 1 again.
    popup()._btnTryagain->onClick.raise();
    EXPECT_EQ(index(), 0);
    seconds(0.3f);
    SolveStage();
    seconds(1.8f);
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(popup().isShow());
    EXPECT_GE(win().gem, ModePuzzleWin::GemMin);
}

TEST_F(WinTest, TheScreenAfterTheFirstALaterAndTheBlockEndLevels) {
    Levels({{kOne}});
    struct Case {
        int finished;  // the index after the win
        bool badge;
        bool plain;
        float from, to;
        const char* progress;
        bool reel;
    };
    // The bar fills in blocks of ten levels, from (finished - 1) % 10 tenths to one tenth more.
    // Finishing level 2 moves it from 0.1 to 0.2, level 10 fills it and opens the reel, and level
    // 11 starts again from 0. After the first level there is no badge and no plain claim.
    const std::vector<Case> cases = {
        {1, false, false, 0.0f, 0.1f, "10 %", false},
        {2, true, true, 0.1f, 0.2f, "20 %", false},
        {10, true, true, 0.9f, 1.0f, "100 %", true},
        {11, true, true, 0.0f, 0.1f, "10 %", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        Open(c.finished - 1);
        engine::GameObject* reel = win().lootbox.get();
        ASSERT_TRUE(reel);
        EXPECT_FALSE(reel->activeSelf());
        SolveStage();
        UntilWinScreen();
        ASSERT_EQ(index(), c.finished);
        EXPECT_EQ(Badge(), c.badge);
        EXPECT_FALSE(win().level->activeSelf());
        EXPECT_NEAR(Bar(), c.from, 1e-4f);
        // The bar gets 0.8 s to fill; the 1.3 s further down bring the total to 2.1 s, just past
        // the end of the counter.
        seconds(0.8f);
        EXPECT_NEAR(Bar(), c.to, 1e-4f);
        EXPECT_EQ(Progress(), c.progress);
        EXPECT_EQ(reel->activeSelf(), c.reel);
        // The tripled counter ends at three times the draw after 2 s.
        seconds(1.3f);
        EXPECT_EQ(win().adsGem->text(), std::to_string(win().gem * 3));
        EXPECT_GE(win().gem, 35);
        EXPECT_LE(win().gem, 42);
        EXPECT_EQ(win().noAdsBtn->activeSelf(), c.plain);
        if (c.plain) {
            // The plain claim is active by now but still scaled to 0; it grows to full size during
            // the next 2.5 s.
            EXPECT_FLOAT_EQ(win().noAdsBtn->transform()->localScale().x, 0);
            seconds(2.5f);
            EXPECT_NEAR(win().noAdsBtn->transform()->localScale().x, 1, 1e-3f);
            EXPECT_EQ(win().noAdsGem->text(), std::to_string(win().gem));
        }
    }
}

TEST_F(WinTest, TheBarCountsBlocksOfTheSetSizeAndAMissingReelIsSkipped) {
    Levels({{kOne}});
    Win(3);
    ModePuzzleWin& screen = win();
    struct Case {
        float lootNum;
        int index;
        int place;
    };
    // The last two rows are the odd sizes. A size of 0 gives place 1 for level 7, as if each block
    // held one level. A size of 2.7 is cut to 2, not rounded to 3: level 3 is then the first of
    // the second block, where blocks of three would give place 3.
    for (const Case& c : std::vector<Case>{{10, 1, 1}, {10, 10, 10}, {10, 11, 1}, {4, 4, 4}, {4, 5, 1}, {0, 7, 1}, {2.7f, 3, 1}}) {
        screen.lootNum = c.lootNum;
        EXPECT_EQ(screen.PlaceInBlock(c.index), c.place) << c.lootNum << " " << c.index;
    }
    // Four levels a block: the fourth fills the bar, and with no reel linked that is logged once.
    screen.lootNum = 4;
    screen.lootbox = {};
    engine::Log::Capture log;
    // The calculation runs twice with the reel gone, so a warning on every call would be counted
    // as 2.
    for (int k = 0; k < 2; ++k) {
        screen.GemCaculator();
        seconds(0.8f);
        EXPECT_FLOAT_EQ(Bar(), 1);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no prop reel"), 1);
}

TEST_F(WinTest, ClaimsPayOnceWriteTheKeysAndAFailedAdLeavesBoth) {
    Levels({{kOne}});
    struct Case {
        const char* name;
        int finished;
        bool plain;     // press the plain claim, else the tripled one
        int factor;     // gems paid per drawn gem; 0: nothing (the ad fails)
    };
    const std::vector<Case> cases = {
        {"free tripled claim after the first level", 1, false, 3},
        {"plain claim later", 2, true, 1},
        {"tripled claim later asks for an ad that fails", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.finished - 1);
        // The two starting values differ on purpose. A paid claim copies the old balance, 100,
        // into PrevGem, while a failed ad must leave the 7 there, and the deleted progressEff key
        // must stay absent.
        Prefs::setInt("Gem", 100);
        Prefs::setInt("PrevGem", 7);
        Prefs::deleteKey("progressEff");
        SolveStage();
        // The wait is long enough for the plain claim to have grown to full size, whichever button
        // the case presses.
        seconds(1.8f + 0.3f + 4.6f);
        const int drawn = win().gem;
        engine::Transform* claim = c.plain ? win().noAdsBtn->transform() : win().adsBtn->transform();
        // A double tap, and both claims reached again while the first is on its way: one payment.
        Tap(claim);
        Tap(claim);
        // The direct calls are made only after a successful claim, where they must add nothing.
        // After the failed ad both claims remain open, so calling them could pay.
        if (c.factor) {
            win().ClaimX3();
            win().noAdsClaim();
        }
        EXPECT_EQ(Prefs::getInt("Gem"), 100 + c.factor * drawn);
        if (c.factor) {
            EXPECT_EQ(Prefs::getInt("PrevGem"), 100);
            EXPECT_EQ(Prefs::getInt("progressEff"), -1);
            EXPECT_FALSE(win().adsBtn->interactable());
            // Home behind the curtain.
            EXPECT_TRUE(CurtainShown());
            seconds(3.6f);
            EXPECT_EQ(ActiveScene(), "MainScene");
            // The balance is compared again in the main scene, to catch a second payment arriving
            // late. With 40 gems drawn and a factor of 3 it must still be 220.
            EXPECT_EQ(Prefs::getInt("Gem"), 100 + c.factor * drawn);
        } else {
            EXPECT_EQ(Prefs::getInt("PrevGem"), 7);
            EXPECT_FALSE(Prefs::hasKey("progressEff"));
            EXPECT_TRUE(win().adsBtn->interactable());
            EXPECT_TRUE(win().noAdsBtn->getComponent<engine::Button>()->interactable());
        }
    }
}

TEST_F(WinTest, APlayedLevelIsClaimedByInjectedInputAndGoesHome) {
    Levels({{StageText({{{1, "R"}, {2, ""}}})}});
    Open(0);
    Prefs::setInt("Gem", 50);
    std::vector<std::string> lines;
    auto* autoplay = engine::GameObject::create("Autoplay")->addComponent<scenes::RoomSortAutoplay>();
    autoplay->claimAtEnd = true;
    autoplay->report = [&lines](const std::string& line) { lines.push_back(line); };
    // The loop is capped at 1200 frames, 20 s of play, in case the claim never comes.
    for (int frame = 0; frame < 60 * 20 && !autoplay->claimed(); ++frame) step();
    ASSERT_TRUE(autoplay->claimed());
    const int drawn = win().gem;
    // This is the first level, so the tripled claim is free: a draw of 35 takes the balance from
    // 50 to 155.
    EXPECT_EQ(Prefs::getInt("Gem"), 50 + 3 * drawn);
    EXPECT_EQ(Prefs::getInt("PrevGem"), 50);
    EXPECT_EQ(Prefs::getInt("progressEff"), -1);
    seconds(3.6f);
    EXPECT_EQ(ActiveScene(), "MainScene");
    // At least three lines must exist before the report is indexed from its end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "reel: not opened at this level");
    EXPECT_EQ(lines.back(), "claimed: gems 50 -> " + std::to_string(50 + 3 * drawn) + ", home behind the curtain");
}

}  // namespace
