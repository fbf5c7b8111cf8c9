// The end of a cleaning level: stars, gem ranges, the best stars by level id and the level-up
// rule; the win screen with its screenshot, the claims, the first-win reels and a replay's way
// home; the finished room's record.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "_Scripts/CleanerGameplay/CleanWin.h"
#include "_Scripts/UI/VirtualText.h"
#include "clean_fixture.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "scenes/curtain_template.h"

namespace {

using namespace clean_test;
using ads_test::AdFormat;
using Zet::PropClass;

// Covers the pure rules without opening a scene, so a failure here points at the arithmetic and
// not at the win flow.
TEST(CleanWinRules, StarsGemsBestStarsAndLevelUp) {
    struct StarCase {
        int misplaced, stars, low, high;
    };
    // Each misplaced item costs one star from five, with a floor of one: 4 misplaced gives 1 star
    // and so does 6. The gem range then follows from the stars.
    for (const StarCase& c : {StarCase{0, 5, 35, 43}, {1, 4, 24, 30}, {2, 3, 18, 23}, {3, 2, 13, 17}, {4, 1, 7, 12}, {6, 1, 7, 12}}) {
        EXPECT_EQ(CleanWin::Stars(c.misplaced), c.stars) << c.misplaced;
        EXPECT_EQ(CleanWin::Gems(c.stars).low, c.low) << c.stars;
        EXPECT_EQ(CleanWin::Gems(c.stars).high, c.high) << c.stars;
    }

    // A level won out of order keeps its own entry; a better replay raises it, a worse one does not.
    std::vector<int> best = {3, 4};
    // Level ids index the list directly, so storing level 4 in a list of two grows it to five
    // entries and fills ids 2 and 3 with zero.
    CleanWin::KeepBest(best, 4, 2);
    EXPECT_EQ(best, (std::vector<int>{3, 4, 0, 0, 2}));
    // Raises level 1 from 4 to 5; the next call offers 1 against the stored 2 for level 4 and
    // changes nothing.
    CleanWin::KeepBest(best, 1, 5);
    CleanWin::KeepBest(best, 4, 1);
    EXPECT_EQ(best, (std::vector<int>{3, 5, 0, 0, 2}));

    struct UpCase {
        bool first;
        int total, stars, allstar;
        bool up;
    };
    // A first win levels up when total plus stars reaches the threshold: 10 + 5 meets 15, 10 + 4
    // does not, and 10 + 5 falls short of 16. The fourth row has enough stars but is a replay, so
    // it does not.
    for (const UpCase& c : {UpCase{true, 10, 5, 15, true}, {true, 10, 4, 15, false}, {true, 10, 5, 16, false}, {false, 10, 5, 15, false},
                            {true, 0, 5, 5, true}})
        EXPECT_EQ(CleanWin::LevelsUp(c.first, c.total, c.stars, c.allstar), c.up) << c.total << "+" << c.stars << " vs " << c.allstar;
}

TEST(CleanWinRules, RecordTexts) {
    // Fields are joined by plus signs: class name, id, position, sorting order and the x
    // direction. A direction of -1 therefore appears as "+-1", which a reader of these records has
    // to accept.
    EXPECT_EQ(CleanWin::RecordText(PropClass::Bed, 3, {0.5f, -1, 0}, 326, -1), "Bed+3+(0.50, -1.00, 0.00)+326+-1");
    EXPECT_EQ(CleanWin::RecordText(PropClass::Carpet, 0, {2, 0.25f, 1}, 27, 1), "Carpet+0+(2.00, 0.25, 1.00)+27+1");
    // Coordinates are rounded to two decimals: -3.456 becomes -3.46 and 10.004 becomes 10.00.
    EXPECT_EQ(CleanWin::RecordText(PropClass::TableItem, 12, {-3.456f, 10.004f, 0}, 1300, 1), "TableItem+12+(-3.46, 10.00, 0.00)+1300+1");
}

class CleanWinTest : public CleanTest {
protected:
    // Raises the button's click event directly and then runs a tick, so callers see the state
    // after the frame that handles the win.
    void done() {
        manager().btn_done->onClick.raise();
        tick();
    }
    // Tests activity in the hierarchy, so an object under a hidden parent counts as not shown; a
    // null handle does too.
    static bool shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static CleanCanvasManager& canvas() { return *CleanCanvasManager::instance(); }
    static std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }
    // Defined further down and shared by the even and odd level tests. Its ASSERT macros need a
    // void return type.
    void firstWin(int level, bool ad);
};

TEST_F(CleanWinTest, DoneCountsStarsShowsTheWinScreenAndWritesTheScreenshot) {
    writeLevel(12);
    openLevel(12);
    done();
    EXPECT_EQ(manager().star, 5);
    EXPECT_TRUE(shown(manager().winCanvas));
    EXPECT_FALSE(manager().parent->activeSelf());
    // The lower bound of the gem range is included and the upper one is not: five stars draw from
    // 35 to 42.
    EXPECT_GE(manager().winGemReward, 35);
    EXPECT_LT(manager().winGemReward, 43);
    EXPECT_FALSE(manager().btn_done->interactable());
    // Kept by level id, padded with zeros; held in memory until the first win's claim.
    DataManager& store = *DataManager::instance();
    // Index 12 must exist, so the list holds 13 entries, 0 to 12.
    ASSERT_EQ(store.levelStar.size(), 13u);
    EXPECT_EQ(store.levelStar[12], 5);
    EXPECT_EQ(store.modeLevelData.at(12), 5);

    const auto file = data_.path() / "LevelScreenshot" / "12.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Starts at 1 by 1, so the 800 by 800 checked below can only come from the decoded file.
    engine::Texture decoded("shot", 1, 1);
    ASSERT_TRUE(engine::png::decode(bytes.str(), decoded));
    EXPECT_EQ(decoded.width(), 800);
    EXPECT_EQ(decoded.height(), 800);
    ASSERT_TRUE(manager().preview->sprite());

    // The labels read the drawn reward once they start.
    runFor(2.5f);
    // The reward is drawn at random within its range, so the labels are compared with the
    // manager's value and not with a constant. The ad label shows triple: a draw of 40 reads 120.
    const std::string drawn = std::to_string(manager().winGemReward);
    EXPECT_EQ(canvas().rewardBar->getComponentInChildren<engine::Text>()->text(), drawn);
    EXPECT_EQ(canvas().reward_Ads->getComponent<VirtualText>()->text->text(), std::to_string(3 * manager().winGemReward));
}

TEST_F(CleanWinTest, AScreenshotThatCannotBeWrittenIsLoggedAndTheWinScreenStillOpens) {
    writeLevel(6);
    // Puts a non-empty directory where the image should go, which makes the write fail on any
    // platform without changing permissions.
    std::filesystem::create_directories(data_.path() / "LevelScreenshot" / "6.png" / "taken");
    openLevel(6);
    // Starts after the level has opened, so the count of one covers just the done step.
    engine::Log::Capture log;
    done();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "screenshot"), 1);
    EXPECT_TRUE(shown(manager().winCanvas));
}

// A first win of that level claimed plainly or after the ad, each claim pressed more than once.
void CleanWinTest::firstWin(int level, bool ad) {
    // The ad has to be scripted before the level opens, so that it is in place whenever the game
    // asks for one.
    if (ad) script(AdFormat::Rewarded).shows.push_back(closesAfter(0.5f));
    writeLevel(level);
    openLevel(level);
    // A known balance set before the win makes the payout below exact.
    Prefs::setInt("Gem", 100);
    done();
    runFor(1.0f);
    const int reward = manager().winGemReward;
    if (ad) {
        // The ad loads in the background; claiming before it is ready would test the failure path
        // instead.
        ASSERT_TRUE(runUntil([] { return Velto::VeltoAdsSdk::IsRewardedReady(); }, 5.0f));
        canvas().reward_Ads->onClick.raise();
        // Both claims are off while the ad runs: pressing again pays nothing more.
        EXPECT_FALSE(canvas().reward_noAds->interactable());
        canvas().reward_noAds->onClick.raise();
        canvas().reward_Ads->onClick.raise();
        // Outlasts the scripted half-second ad, so the reward has been paid by the time the
        // balance is read.
        runFor(1.5f);
    } else {
        // Three presses on two buttons without a tick between them: the first must lock out the
        // others at once, not on the next frame.
        canvas().reward_noAds->onClick.raise();
        canvas().reward_noAds->onClick.raise();
        canvas().reward_Ads->onClick.raise();
    }
    // With a draw of 40 the balance ends at 140 for the plain claim and 220 after the ad; a second
    // payment would exceed that.
    EXPECT_EQ(Prefs::getInt("Gem"), 100 + (ad ? 3 : 1) * reward);
    // Holds the balance from before the payout, not the new one.
    EXPECT_EQ(Prefs::getInt("PrevGem"), 100);
    EXPECT_EQ(Prefs::getInt("progressEff"), level);
    using Saved = std::map<int, int>;
    // Read back from the save store and not from the manager, which shows that the claim wrote the
    // result out.
    const auto saved = SaveStore::load<Saved>("ModeLevelData", Saved{});
    EXPECT_EQ(saved.at(level), 5);
}

TEST_F(CleanWinTest, AnEvenFirstWinPaysOnceAndOpensThePropReel) {
    // The parity of the level number picks the reel, so 4 here and 5 in the next test cannot be
    // swapped.
    firstWin(4, false);
    EXPECT_TRUE(shown(canvas().noAdsLootbox));
    EXPECT_FALSE(shown(canvas().dressLootbox));
    EXPECT_FALSE(scenes::curtainCovers());
}

TEST_F(CleanWinTest, AnOddFirstWinPaysThreeTimesAfterTheAdAndOpensTheCostumeReel) {
    firstWin(5, true);
    EXPECT_FALSE(shown(canvas().noAdsLootbox));
    // The costume reel, or straight on to the ad reel when every candidate is owned.
    EXPECT_TRUE(shown(canvas().dressLootbox) || shown(canvas().adsLootbox));
}

TEST_F(CleanWinTest, AFailedClaimAdGivesBothClaimsBack) {
    // Makes rewarded loads fail by default, so no ad is ready when the claim is pressed.
    script(AdFormat::Rewarded).defaultLoad.success = false;
    writeLevel(4);
    openLevel(4);
    Prefs::setInt("Gem", 100);
    done();
    canvas().reward_Ads->onClick.raise();
    runFor(0.5f);
    EXPECT_EQ(Prefs::getInt("Gem"), 100);
    EXPECT_TRUE(canvas().reward_Ads->interactable());
    EXPECT_TRUE(canvas().reward_noAds->interactable());
    // The key is written by a successful claim, so its absence shows the first win is still
    // unclaimed.
    EXPECT_FALSE(Prefs::hasKey("progressEff"));
}

TEST_F(CleanWinTest, AReplayGoesHomeWithoutAReelAndKeepsItsEarlierStars) {
    writeLevel(4);
    // An entry for level 4 in the saved map is what makes this win a replay. Both saves have to
    // exist before the level opens.
    SaveStore::save("ModeLevelData", std::map<int, int>{{4, 2}});
    SaveStore::save("Star", std::vector<int>{0, 0, 0, 0, 2});
    openLevel(4);
    // Set to 0 explicitly so that the check after the claim compares against a known start.
    Prefs::setInt("LevelUp", 0);
    done();
    canvas().reward_noAds->onClick.raise();
    EXPECT_FALSE(shown(canvas().noAdsLootbox));
    EXPECT_FALSE(shown(canvas().dressLootbox));
    EXPECT_EQ(Prefs::getInt("WinEffect"), 1);
    EXPECT_EQ(Prefs::getInt("LevelUp"), 0);
    EXPECT_TRUE(scenes::curtainCovers());
    // The scene changes behind the curtain, so the test polls for up to 3.6 seconds instead of
    // counting frames.
    EXPECT_TRUE(runUntil([] { return activeScene() == "MainScene"; }, 3.6f));
    using Saved = std::map<int, int>;
    EXPECT_EQ(SaveStore::load<Saved>("ModeLevelData", Saved{}).at(4), 2);
    EXPECT_EQ(SaveStore::load<std::vector<int>>("Star", std::vector<int>{}), (std::vector<int>{0, 0, 0, 0, 2}));
}

TEST_F(CleanWinTest, TheFinishedRoomIsStoredInHandOutOrderAtTheDoneButton) {
    writeLevel(4);
    openLevel(4);
    std::vector<std::string> expected;
    int k = 0;
    for (const char* name : {"LevelItem/Bed 1", "LevelItem/Chair 1"}) {
        engine::GameObject* made = engine::Template::find(name)->instantiate(room().transform());
        auto* item = made->getComponent<CleanerItem>();
        ASSERT_TRUE(item);
        // k gives the two items different values in every field: x 0.5 and 1.5, order 300 and 301,
        // direction -1 and 1. Swapped records would therefore not match.
        made->transform()->setLocalPosition({0.5f + k, -1, 0});
        made->transform()->setLocalScale({k == 0 ? -1.0f : 1.0f, 1, 1});
        item->ItemRenderer().setSortingOrder(300 + k);
        // The items bypass the box, so they are added to the room's list by hand; this order is
        // the order the stored records must have.
        room().decorations.push_back(item);
        expected.push_back(CleanWin::RecordText(item->pClass, item->id, made->transform()->localPosition(), 300 + k, k == 0 ? -1.0f : 1.0f));
        ++k;
    }
    tick();
    done();
    // The record is compared right after the done button, before any claim is pressed.
    EXPECT_EQ(SaveStore::load<std::vector<std::string>>(manager().RecordName(), std::vector<std::string>{}), expected);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the record begins with the class name and a plus sign.
    EXPECT_EQ(expected[0].rfind(Zet::enumName(room().decorations[0]->pClass) + "+", 0), 0u);
}

}  // namespace
