// The timed gift: the counter on the wall clock, the stored deadline across runs, the draw among
// the candidates left, and the box's presses.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/LootboxData.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/UI/GetItemByTime.h"
#include "costume_fixture.h"
#include "data_manager_fixture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/render/camera.h"
#include "engine/store/block.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/home_calendar.h"
#include "scenes/kit/kit.h"

namespace {

using namespace std::chrono;
using engine::Prefs;

// Five hours behind UTC, so the two stored forms of a deadline differ visibly. A one hour wait
// from the first start ends at 10:30 UTC, and its local text reads 3/8/2026 5:30:00 AM.
constexpr hours kLocalOffset{-5};
const engine::Clock::TimePoint kFirstStart = sys_days(2026y / March / 8d) + 9h + 30min;

using Secs = std::chrono::seconds;

// How many props and costumes the gift may give; 0: no record of that kind.
struct Candidates {
    int props = 3;
    int costumes = 3;
};

// Each test calls open() for a first run. reopen() ends that run and builds another at a later
// clock time while the preferences stay, so the gift reads back what the earlier run wrote.
class GiftTest : public data_manager_test::DataManagerTest {
protected:
    GiftTest() { engine::Log::setEcho(false); }

    // A run of the home scene `after` the first start, with the gift's wait, at the tutorial stage.
    GetItemByTime* open(Secs after = {}, int wait = 3600, Candidates candidates = {}, int stage = 4) {
        // The offset, the clock and the tutorial stage are in place before the gift is made, since
        // its start works out the deadline from them.
        engine::Clock::setLocalOffset(kLocalOffset);
        engine::Clock::set(kFirstStart + after);
        engine::Screen::setSize(1000, 500);
        Prefs::setInt("Tutorial", stage);
        store = makeStore();
        auto* cam = engine::GameObject::create("Main Camera");
        // Ten world units over 500 pixels give 50 pixels a unit, and the camera looks at the
        // origin, so a box placed there sits at the screen point (500, 250).
        cam->transform()->setPosition({0, 0, -10});
        auto* camera = cam->addComponent<engine::Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(5);
        cam->addComponent<engine::Physics2DRaycaster>();
        screen = scenes::kit::screen("Canvas");
        auto* house = engine::GameObject::create("House");
        gift = scenes::addTimedGift(screen, house->transform());
        gift->transform()->setPosition({0, 0, 0});
        // The wait and both candidate records are set between making the gift and the first
        // step(), which starts it. Set later, they would miss the start that builds its lists and
        // deadline.
        gift->timer = wait;
        gift->lootBoxData = propCandidates(candidates.props);
        // Stays null when no costumes are asked for, which is the case of a missing record, not of
        // an empty one.
        gift->dressLootBoxData = nullptr;
        costumes_.clear();
        if (candidates.costumes > 0) {
            gift->dressLootBoxData = std::make_shared<DressLootboxData>();
            // Made and locked once per test; a later run finds them as the saved block has them.
            const bool fresh = costumeTemplates_.empty();
            // Counts over the whole program, because templates outlive a test and each needs a
            // name of its own.
            static int made = 0;
            if (fresh)
                for (int i = 0; i < candidates.costumes; ++i)
                    costumeTemplates_.push_back(
                        costume_test::addTestCostume("gift_" + std::to_string(made++), Game::CostumeType::Hat));
            // Runs on a reopen too: the names are kept, so the same costumes are offered again
            // with whatever unlock state was saved.
            for (const std::string& name : costumeTemplates_) {
                auto* costume = engine::Template::find(name)->prototype()->getComponent<Game::Costume>();
                if (fresh) costume->data().setPrice(Game::CostumePrice(Game::CostumePrice::Type::Reward, 0));
                costumes_.push_back(costume);
            }
            gift->dressLootBoxData->costumes = costumes_;
        }
        step();
        return gift;
    }
    // A new run of the game `after` the first start.
    GetItemByTime* reopen(Secs after, int wait = 3600, Candidates candidates = {}) {
        // The stage is not passed on, so a later run is always at stage 4.
        restart();
        return open(after, wait, candidates);
    }
    // The first `count` unowned shipped props of the bed class.
    static std::shared_ptr<LootboxData> propCandidates(int count) {
        if (count == 0) return nullptr;
        auto data = std::make_shared<LootboxData>();
        // Three names, so count must stay within 0 to 3. Their prop ids are 1, 2 and 3, which the
        // drawing test looks for in the owned beds.
        const char* names[] = {"Props/Bed_01_Double", "Props/Bed_02_Canopy", "Props/Bed_03_Bunk"};
        for (int i = 0; i < count; ++i) data->props.push_back(engine::Template::find(names[i]));
        return data;
    }
    std::string shown() const { return gift->counter->text(); }
    // Steps the engine in half seconds.
    void wait(Secs s) { seconds(static_cast<float>(s.count()), 0.5f); }
    // A press and release with the mouse at a screen point.
    void press(engine::Vec2 at) {
        // The press and the release get a frame each, so the input system sees two separate
        // changes.
        engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, at);
        step();
        engine::InputInjector::pointerUp(engine::pointer_id::kMouseLeft, at);
        step();
    }
    void pressBox() { press({500, 250}); }
    // The UTC deadline sits beside the local text, under the same key with "Utc" added, as whole
    // seconds since the epoch; utcText() builds the same form for comparison.
    std::string storedUtc() const { return Prefs::getString(std::string(scenes::kGiftKey) + "Utc"); }
    static std::string utcText(engine::Clock::TimePoint t) {
        return std::to_string(duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());
    }
    // A given costume is added as a child after the fixed ones, so the surplus is the number of
    // costumes on show. A prop uses the preview image and adds no child.
    int shownGifts() const { return gift->itemParent->childCount() - GetItemByTime::FixedChildren; }

    DataManager* store = nullptr;
    engine::RectTransform* screen = nullptr;
    GetItemByTime* gift = nullptr;
    // The costume candidates of this run, and their templates (which live for the program).
    std::vector<Game::Costume*> costumes_;
    std::vector<std::string> costumeTemplates_;
};

// These rules are static functions of their arguments, so they run without an engine, a scene or a
// clock.
TEST(GiftRules, CounterTextAndTheLocalDeadlineText) {
    struct Case {
        int left;
        const char* text;
    };
    // Minutes are not folded into hours: 7530 seconds are 125 * 60 + 30 and read "125:30", while
    // 425 are 7 * 60 + 5 and read "07:05".
    const Case cases[] = {{3600, "60:00"}, {3599, "59:59"}, {425, "07:05"}, {7530, "125:30"}, {1, "00:01"}, {0, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(GetItemByTime::CounterText(std::chrono::seconds(c.left)), c.text) << c.left;

    // Whole seconds left, rounded up.
    const auto now = kFirstStart;
    EXPECT_EQ(GetItemByTime::SecondsLeft(now + 3600s, now).count(), 3600);
    EXPECT_EQ(GetItemByTime::SecondsLeft(now + 2ms, now).count(), 1);
    // Two milliseconds left still count as a second, but a microsecond over 3000 seconds does not
    // add one.
    EXPECT_EQ(GetItemByTime::SecondsLeft(now + 3000s + 1us, now).count(), 3000);
    EXPECT_EQ(GetItemByTime::SecondsLeft(now + 59999ms, now).count(), 60);
    // At the deadline itself nothing is left. The check takes zero or less, since either means the
    // wait is over.
    EXPECT_LE(GetItemByTime::SecondsLeft(now, now).count(), 0);

    struct Text {
        engine::Clock::TimePoint local;
        const char* text;
    };
    // The rows cover both twelves, midnight as 12 AM and noon as 12 PM, and a month, day and hour
    // without a leading zero.
    const Text texts[] = {
        {sys_days(2026y / March / 8d) + 9h + 5min + 7s, "3/8/2026 9:05:07 AM"},
        {sys_days(2026y / December / 31d) + 23h + 59min + 59s, "12/31/2026 11:59:59 PM"},
        {sys_days(2026y / January / 1d), "1/1/2026 12:00:00 AM"},
        {sys_days(2026y / July / 4d) + 12h + 30min, "7/4/2026 12:30:00 PM"},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(GetItemByTime::FormatLocal(t.local), t.text);
        // Text and time must survive the round trip, because older saves hold only the text.
        EXPECT_EQ(GetItemByTime::ParseLocal(t.text), t.local) << t.text;
    }
    // Each text breaks one rule: a month of 13, a 30th of February, an hour outside 1 to 12, a
    // missing AM or PM, a trailing letter, or a two digit year. Parsing is strict so that a
    // damaged save is not taken for a real deadline.
    for (const char* bad : {"", "garbage", "13/1/2026 1:00:00 PM", "2/30/2026 1:00:00 PM", "3/8/2026 13:00:00 PM",
                            "3/8/2026 0:00:00 AM", "3/8/2026 9:05:07", "3/8/2026 9:05:07 AMX", "3/8/26 9:05:07 AM"})
        EXPECT_FALSE(GetItemByTime::ParseLocal(bad)) << bad;
}

TEST_F(GiftTest, TheCounterRunsFromTheFullWaitToItsLastSecondThenClears) {
    open();
    EXPECT_EQ(shown(), "60:00");
    EXPECT_FALSE(gift->canOpen);
    // The deadline is stored both ways at the first start.
    EXPECT_EQ(Prefs::getString(std::string(scenes::kGiftKey)), GetItemByTime::FormatLocal(kFirstStart + 1h + kLocalOffset));
    EXPECT_EQ(storedUtc(), utcText(kFirstStart + 1h));

    wait(1s);
    EXPECT_EQ(shown(), "59:59");
    // One second has already passed, so 3598 more make 3599 of the 3600 and leave exactly one on
    // the counter.
    wait(3598s);
    EXPECT_EQ(shown(), "00:01");
    EXPECT_FALSE(gift->canOpen);
    wait(1s);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(gift->canOpen);

    pressBox();
    EXPECT_FALSE(gift->canOpen);
    EXPECT_TRUE(gift->background->gameObject()->activeSelf());
    // The popup and the backdrop are animated, so their final scale and alpha can be checked only
    // after some time has run.
    wait(1s);
    EXPECT_FLOAT_EQ(gift->popUp->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(gift->background->color().a, 0.5f);
    // Opening the box starts the next wait at once, while the popup is still up.
    EXPECT_NE(shown(), "");
    EXPECT_FALSE(gift->canOpen);

    gift->CloseCaseLootBox();
    // Closing is animated as well, and the backdrop must be switched off by its end, not merely
    // faded.
    wait(1s);
    EXPECT_FLOAT_EQ(gift->popUp->transform()->localScale().x, 0);
    EXPECT_FALSE(gift->background->gameObject()->activeSelf());
}

TEST_F(GiftTest, TheStoredDeadlineCarriesAcrossRuns) {
    struct Case {
        const char* what;
        Secs restartAfter;
        const char* shown;
        bool ready;
    };
    const Case cases[] = {
        {"twenty minutes later", 20min, "40:00", false},
        {"on the deadline", 60min, "", true},
        {"long after it", 30h, "", true},
    };
    for (const Case& c : cases) {
        // The preferences outlive restart(), so they are wiped for each case; otherwise the first
        // case's deadline would decide the later ones.
        restart();
        Prefs::deleteAll();
        open();
        // The deadline is 60 minutes after the first start: 20 minutes in leaves 40:00, and
        // exactly 60 already counts as ready.
        reopen(c.restartAfter);
        EXPECT_EQ(shown(), c.shown) << c.what;
        EXPECT_EQ(gift->canOpen, c.ready) << c.what;
    }
}

TEST_F(GiftTest, TheUtcDeadlineIsReadFirstAndABadOneCountsAsPassed) {
    const std::string key(scenes::kGiftKey);
    const auto local = [](engine::Clock::TimePoint utc) { return GetItemByTime::FormatLocal(utc + kLocalOffset); };
    struct Case {
        const char* what;
        std::string utc;   // empty: no UTC key
        std::string text;  // empty: no text key
        const char* shown;
        bool ready;
    };
    // The UTC key is five minutes ahead and the text ten, so the counter tells which was read:
    // 05:00 or 10:00. With neither readable the player gets the gift at once, not another wait.
    const Case cases[] = {
        {"the text alone, from an older save", "", local(kFirstStart + 10min), "10:00", false},
        {"the UTC key before the text", utcText(kFirstStart + 5min), local(kFirstStart + 10min), "05:00", false},
        {"a UTC key that does not read", "soon", local(kFirstStart + 10min), "10:00", false},
        {"neither reads", "soon", "tomorrow-ish", "", true},
        {"a text in another form", "", "2026-03-08 10:00:00", "", true},
    };
    for (const Case& c : cases) {
        restart();
        Prefs::deleteAll();
        if (!c.utc.empty()) Prefs::setString(key + "Utc", c.utc);
        if (!c.text.empty()) Prefs::setString(key, c.text);
        open();
        EXPECT_EQ(shown(), c.shown) << c.what;
        EXPECT_EQ(gift->canOpen, c.ready) << c.what;
    }

    // A change of the local offset (daylight saving, a move) leaves the wait as it was.
    restart();
    Prefs::deleteAll();
    open();
    wait(10min);
    restart();
    // The scene is put together by hand here, because open() would set the offset back. The first
    // run's deadline is 10:30 UTC, so at 9:40 there are 50 minutes left. Its local text, 5:30 AM,
    // would now mean 9:30 UTC and count as passed.
    engine::Clock::setLocalOffset(kLocalOffset + 1h);
    engine::Clock::set(kFirstStart + 10min);
    Prefs::setInt("Tutorial", 4);
    store = makeStore();
    screen = scenes::kit::screen("Canvas");
    gift = scenes::addTimedGift(screen, engine::GameObject::create("House")->transform());
    step();
    EXPECT_EQ(shown(), "50:00");
}

TEST_F(GiftTest, ADeadlineFurtherAheadThanOneWaitRestartsTheWait) {
    // Five hours ahead cannot come from a one hour wait. The gift drops such a deadline, counts a
    // full wait from now and rewrites both stored forms.
    Prefs::setString(std::string(scenes::kGiftKey) + "Utc", utcText(kFirstStart + 5h));
    // The capture has to exist before open(), since the message is logged while the gift starts.
    engine::Log::Capture log;
    open();
    EXPECT_EQ(shown(), "60:00");
    EXPECT_EQ(storedUtc(), utcText(kFirstStart + 1h));
    EXPECT_EQ(Prefs::getString(std::string(scenes::kGiftKey)), GetItemByTime::FormatLocal(kFirstStart + 1h + kLocalOffset));

    EXPECT_EQ(log.count(engine::LogLevel::Info, "more than a wait ahead"), 1);

    // Less than one wait ahead is kept.
    restart();
    // The text left by the run above does not matter, as the UTC key is read first. An hour less
    // 30 seconds shows as 59:30.
    Prefs::setString(std::string(scenes::kGiftKey) + "Utc", utcText(kFirstStart + 1h - 30s));
    open();
    EXPECT_EQ(shown(), "59:30");
}

TEST_F(GiftTest, GiftsAreDrawnAmongTheCandidatesLeftUntilNoneIsLeft) {
    // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
    engine::Random::seed(7);
    open({}, 1);
    int props = 0;
    int costumes = 0;
    std::vector<std::string> skins;
    // Six rounds for three props and three costumes, each after a wait of one second, use up every
    // candidate.
    for (int n = 0; n < 6; ++n) {
        wait(1s);
        ASSERT_TRUE(gift->canOpen) << n;
        const std::size_t before = gift->props.size() + gift->costumes.size();
        gift->OpenCaseLootBox();
        // A given candidate leaves its list right away, so the two sizes together shrink by one
        // whichever kind was drawn.
        ASSERT_EQ(gift->props.size() + gift->costumes.size(), before - 1) << n;
        // The previous gift goes at the end of the frame.
        step();
        // The preview image is on for a prop and off for a costume, which is how the test tells
        // the two apart.
        if (gift->preview->gameObject()->activeSelf()) {
            ++props;
            EXPECT_EQ(shownGifts(), 0) << n;
        } else {
            ++costumes;
            ASSERT_EQ(shownGifts(), 1) << n;
            auto* copy = gift->itemParent->getChild(GetItemByTime::FixedChildren);
            EXPECT_FLOAT_EQ(copy->localPosition().z, 5670);
            skins.push_back(copy->getComponent<Game::Costume>()->skin());
        }
    }
    // Both sides of the coin came up, and every candidate was given once.
    EXPECT_EQ(props, 3);
    EXPECT_EQ(costumes, 3);
    // Sorted first because std::unique drops only equal neighbours; an unchanged end means no
    // costume was given twice.
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(std::unique(skins.begin(), skins.end()), skins.end());
    for (Game::Costume* c : costumes_) {
        EXPECT_TRUE(c->data().isUnlocked());
        // The block is read back from disk, so this shows that the unlock was saved and not only
        // set in memory.
        auto block = engine::store::loadBlock(dataPath() / "Vantel" / "Game.DataCostume");
        ASSERT_TRUE(block);
        EXPECT_EQ((*block)["_datas"][c->skin()]["_isUnlocked"], true) << c->skin();
    }
    auto& beds = store->purchasedProps[Zet::PropClass::Bed];
    for (int id : {1, 2, 3}) EXPECT_EQ(std::count(beds.begin(), beds.end(), id), 1) << id;
    EXPECT_EQ(engine::SaveStore::load<std::string>("Bed", ""), DataManager::ConvertListToString(beds));

    // Nothing left: the box stays shut, says so, and keeps its deadline.
    wait(1s);
    ASSERT_TRUE(gift->canOpen);
    // The sixth gift's popup is closed first, with time for its animation, so the backdrop check
    // below cannot see a leftover from it.
    gift->CloseCaseLootBox();
    wait(2s);
    const std::string deadline = storedUtc();
    engine::Log::Capture log;
    gift->OpenCaseLootBox();
    EXPECT_TRUE(gift->canOpen);
    EXPECT_EQ(storedUtc(), deadline);
    EXPECT_FALSE(gift->background->gameObject()->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no gift"), 1);

    // A later run offers none of them: they are owned.
    reopen(1h, 1);
    // All three costumes were offered to this run, so the empty lists below come from the gift
    // filtering out what is owned.
    ASSERT_EQ(costumes_.size(), 3u);
    EXPECT_TRUE(gift->props.empty());
    EXPECT_TRUE(gift->costumes.empty());
}

TEST_F(GiftTest, AKindWithoutCandidatesIsNeverDrawn) {
    struct Case {
        const char* what;
        Candidates candidates;
        bool prop;
    };
    const Case cases[] = {
        {"no prop record", {0, 2}, false},
        {"no costume record", {2, 0}, true},
    };
    for (const Case& c : cases) {
        restart();
        Prefs::deleteAll();
        // Without names open() makes new, locked costumes, so no case depends on ones given
        // before.
        costumeTemplates_.clear();
        open({}, 1, c.candidates);
        // Two candidates and two draws: with a single kind left, each draw has to fall on it,
        // whatever the coin says.
        for (int n = 0; n < 2; ++n) {
            wait(1s);
            gift->OpenCaseLootBox();
            EXPECT_EQ(gift->preview->gameObject()->activeSelf(), c.prop) << c.what << " " << n;
        }
        EXPECT_TRUE(gift->props.empty() && gift->costumes.empty()) << c.what;
    }
}

TEST_F(GiftTest, APropAlreadyOwnedIsNotAddedTwice) {
    open({}, 1, {1, 0});
    // The prop becomes owned only after the gift has listed its candidates, so it can still be
    // drawn. The gift is shown as usual, but the id must not enter the owned list again.
    store->purchasedProps[Zet::PropClass::Bed].push_back(1);
    wait(1s);
    gift->OpenCaseLootBox();
    auto& beds = store->purchasedProps[Zet::PropClass::Bed];
    EXPECT_EQ(std::count(beds.begin(), beds.end(), 1), 1);
    EXPECT_TRUE(gift->preview->gameObject()->activeSelf());
    // The preview is sized to the prop's picture, with its longer side at most 250.
    EXPECT_LE(std::max(gift->preview->rectTransform()->sizeDelta().x, gift->preview->rectTransform()->sizeDelta().y), 250);
}

TEST_F(GiftTest, PressesWhileWaitingOrOverTheInterfaceDoNotOpenTheBox) {
    open({}, 1);
    // The press takes two frames of the one second wait, so the box is still shut.
    pressBox();
    EXPECT_FALSE(gift->background->gameObject()->activeSelf());
    EXPECT_EQ(gift->props.size(), 3u);
    wait(1s);
    ASSERT_TRUE(gift->canOpen);
    // An image over the middle of the screen takes the press before it can reach the box in the
    // world behind it.
    engine::RectTransform* cover = scenes::kit::rect(screen, "Cover", {200, 200});
    scenes::kit::image(cover, scenes::kit::palette::panel);
    pressBox();
    EXPECT_TRUE(gift->canOpen);
    // The same press works once the cover is hidden, which shows that the cover was what held it
    // back.
    cover->gameObject()->setActive(false);
    pressBox();
    EXPECT_FALSE(gift->canOpen);
}

TEST_F(GiftTest, BelowStageFourTheGiftIsHiddenAndSetsNoDeadline) {
    for (int stage : {0, 1, 2, 3}) {
        // The preferences are kept between stages on purpose of the check: a deadline written at
        // one stage would still be found at the next.
        restart();
        open({}, 3600, {}, stage);
        EXPECT_FALSE(gift->gameObject()->activeSelf()) << stage;
        EXPECT_FALSE(Prefs::hasKey(std::string(scenes::kGiftKey))) << stage;
    }
    // The first deadline is a full wait after the first start at stage 4.
    reopen(3h);
    EXPECT_EQ(shown(), "60:00");
    // Three hours until the first start at stage 4 plus a wait of one hour.
    EXPECT_EQ(storedUtc(), utcText(kFirstStart + 4h));
}

}  // namespace
