// The login calendar: the day check on the wall clock, the gate of the tutorial stage, each day's
// look, the claims of every reward kind and the end after day 7.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/DailyRewardData.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/UI/DailyReward.h"
#include "_Scripts/UI/UIClaimEffect.h"
#include "data_manager_fixture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/i18n/localization.h"
#include "engine/i18n/localized_label.h"
#include "engine/store/block.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/costume_templates.h"
#include "scenes/home_calendar.h"
#include "scenes/kit/kit.h"
#include "scenes/reward_reel_templates.h"

namespace {

using namespace std::chrono;
using engine::Prefs;

// Local time is two hours ahead of UTC, so a start late in the UTC day is already tomorrow.
constexpr hours kLocalOffset{2};

// Runs the real calendar scene on a clock and stored values set by the test. The usual order is
// restart, write the stored values, open, then Claim or let time pass. The three pointers belong
// to the latest open, so they must not be used across a restart.
class CalendarTest : public data_manager_test::DataManagerTest {
protected:
    CalendarTest() {
        // The static makes the registration run once per process, though a fixture is built for
        // every test; the comma expression only turns the call into a value to store.
        static const bool registered = (scenes::registerCostumeTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
    }

    // Starts the home scene's calendar at local time `hour` of the date, at the tutorial stage.
    DailyReward* open(year_month_day date, int stage = 3, int hour = 10) {
        engine::Clock::setLocalOffset(kLocalOffset);
        // The date and hour are local and the clock takes UTC, so the offset is taken off: 01:00
        // on 2 March becomes 23:00 on 1 March.
        engine::Clock::set(sys_days(date) + hours(hour) - kLocalOffset);
        // The stage and the store have to be in place before the calendar starts, since its first
        // frame already reads the stage.
        Prefs::setInt("Tutorial", stage);
        store = makeStore();
        engine::RectTransform* screen = scenes::kit::screen("Canvas");
        engine::RectTransform* counter = scenes::kit::rect(screen, "GemCounter", {100, 100}, {400, 800});
        effect = scenes::addClaimEffect(screen, counter);
        calendar = scenes::addLoginCalendar(screen, effect);
        // One frame lets the calendar do its day check, so callers can read the day and the stored
        // values straight after open.
        step();
        return calendar;
    }
    // A new run of the game on another date.
    DailyReward* reopen(year_month_day date, int stage = 3) {
        // Stored values survive the restart, which is what lets a test follow the calendar over
        // several dates.
        restart();
        return open(date, stage);
    }
    // The calendar as stored before a start on day index `day` (claimed the day before).
    void storeDayBefore(int day) {
        // Day 0 stands for a calendar never opened. Nothing is erased here, so a table of days has
        // to put day 0 first, before another case has stored anything.
        if (day == 0) return;
        Prefs::setString("LastOpenDate", "20260301");
        // The stored date is 1 March and the tests open on 2 March, so the start itself moves the
        // index from day - 1 to day.
        Prefs::setInt("CurrentDay", day - 1);
        Prefs::setInt("OpenCount", 1);
    }
    bool shown() const { return calendar->gameObject()->activeSelf(); }
    float boxScale() const { return calendar->transform()->getChild(0)->localScale().x; }
    static std::string term(const engine::Text& label) { return label.getComponent<engine::LocalizedLabel>()->term(); }
    int flyingIcons() const { return effect->transform()->childCount(); }
    // The catalogue costumes of the record, priced so they start locked.
    void lockRecordCostumes() {
        // Needs an open calendar, as the entries come from its record. Without the lock, a costume
        // that is already unlocked would pass the claim checks without being given.
        for (int day : {3, 6}) dayEntry(day).dress->data().setPrice({Game::CostumePrice::Type::Reward, 0});
    }
    // Days are counted from 0 here, while the labels count from 1: index 6 is "Day 7". The index
    // is not checked, so it has to lie within the record.
    const DataInDay& dayEntry(int day) const { return calendar->dailyData->dataInDays[static_cast<std::size_t>(day)]; }
    static const Props& propOf(const DataInDay& entry) { return *entry.prop->prototype()->getComponent<Props>(); }
    bool costumeSavedUnlocked(const std::string& skin) const {
        // Reads the block back from disk, so it proves the unlock was saved and not just set in
        // memory. A missing block or skin counts as locked.
        auto block = engine::store::loadBlock(dataPath() / "Vantel" / "Game.DataCostume");
        return block && (*block)["_datas"].contains(skin) && (*block)["_datas"][skin]["_isUnlocked"] == true;
    }

    DataManager* store = nullptr;
    UIClaimEffect* effect = nullptr;
    DailyReward* calendar = nullptr;
};

constexpr year_month_day kMarch1 = 2026y / March / 1d;

TEST_F(CalendarTest, TheShippedRecordHasEveryRewardTheDayTableGives) {
    open(kMarch1);
    // Fatal on purpose: the loop below indexes seven entries and would run past a shorter record.
    ASSERT_EQ(calendar->dailyData->dataInDays.size(), 7u);
    for (int day = 0; day < DailyReward::Days; ++day) {
        // RewardOf says which kinds a day gives, and the record holds the actual gem amount, prop
        // and costume. A kind granted without its entry would leave Claim with nothing to hand
        // out.
        const DailyReward::DayReward reward = DailyReward::RewardOf(day);
        const DataInDay& entry = dayEntry(day);
        if (reward.gem) {
            EXPECT_GT(entry.gem, 0) << day;
        }
        if (reward.prop) {
            ASSERT_TRUE(entry.prop) << day;
            EXPECT_TRUE(entry.prop->prototype()->getComponent<Props>()) << day;
        }
        if (reward.dress) {
            EXPECT_NE(entry.dress, nullptr) << day;
        }
    }
    for (int day = 1; day <= DailyReward::Days; ++day)
        EXPECT_TRUE(engine::Localization::hasTranslation("Day " + std::to_string(day))) << day;
    // The term is spelled "Tomorow" in the code and in the translations, and both must agree for
    // the look-up to work; the text it shows is "Tomorrow".
    for (const char* term : {"Today", "Tomorow"}) EXPECT_TRUE(engine::Localization::hasTranslation(term)) << term;
}

TEST_F(CalendarTest, TheFirstEligibleStartIsDayOneOnTheLocalDateAndPopsUpAfterFourSeconds) {
    // 01:00 local on 2 March is still 1 March in UTC: the local date counts.
    open(2026y / March / 2d, 3, 1);
    EXPECT_EQ(Prefs::getString("LastOpenDate"), "20260302");
    EXPECT_EQ(Prefs::getInt("CurrentDay", -1), 0);
    // A count of 0 marks today's reward as unclaimed; Claim sets it to 1.
    EXPECT_EQ(Prefs::getInt("OpenCount", -1), 0);
    EXPECT_EQ(calendar->currentDay, 0);
    EXPECT_EQ(term(*calendar->textDay[0]), "Today");
    EXPECT_EQ(calendar->textDay[0]->text(), "Today");
    EXPECT_EQ(term(*calendar->textDay[1]), "Tomorow");
    EXPECT_TRUE(calendar->lights[0]->activeSelf());
    EXPECT_FALSE(calendar->lights[1]->activeSelf());

    EXPECT_EQ(boxScale(), 0);
    // The box keeps scale 0 until four seconds have passed: still 0 at 3.9 s, full size by 4.9 s.
    seconds(3.9f);
    EXPECT_EQ(boxScale(), 0);
    seconds(1);
    EXPECT_FLOAT_EQ(boxScale(), 1);
    EXPECT_FLOAT_EQ(calendar->getComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_TRUE(shown());
}

TEST_F(CalendarTest, BelowStageThreeTheCalendarHidesWithoutCheckingTheDay) {
    for (int stage : {0, 1, 2}) {
        reopen(kMarch1, stage);
        seconds(0.6f);
        EXPECT_FALSE(shown()) << stage;
        // The keys must be absent, not just zero, because a stored date would make the first start
        // at stage 3 count as a later day.
        EXPECT_FALSE(Prefs::hasKey("LastOpenDate")) << stage;
        EXPECT_FALSE(Prefs::hasKey("CurrentDay")) << stage;
    }
    // Days spent in the tutorial used nothing up: the first start at stage 3 is day 1.
    reopen(2026y / March / 5d);
    EXPECT_EQ(calendar->currentDay, 0);
    EXPECT_EQ(Prefs::getString("LastOpenDate"), "20260305");
    EXPECT_TRUE(shown());
}

TEST_F(CalendarTest, TheDayMovesOnOncePerLaterDateAndNeverForAnEarlierOne) {
    struct Start {
        year_month_day date;
        int day;             // the calendar's day index after the start
        bool shown;          // the panel stays up (unclaimed today)
        const char* stored;  // "LastOpenDate" after the start
    };
    const Start starts[] = {
        {kMarch1, 0, true, "20260301"},
        {kMarch1, 0, false, "20260301"},               // claimed: the second start that day fades out at once
        {2026y / March / 9d, 1, true, "20260309"},     // eight days later: one day on, not eight
        {2026y / March / 5d, 1, false, "20260309"},    // the clock moved back: nothing moves, no new claim
        {2026y / February / 1d, 1, false, "20260309"},
        {2026y / March / 9d, 1, false, "20260309"},    // back to the real date: still claimed
        {2026y / March / 10d, 2, true, "20260310"},
    };
    for (std::size_t n = 0; n < std::size(starts); ++n) {
        const Start& s = starts[n];
        if (n == 0)
            open(s.date);
        else
            reopen(s.date);
        const std::string when = "start " + std::to_string(n);
        EXPECT_EQ(calendar->currentDay, s.day) << when;
        EXPECT_EQ(Prefs::getInt("CurrentDay"), s.day) << when;
        EXPECT_EQ(Prefs::getString("LastOpenDate"), s.stored) << when;
        // Long enough for a claimed calendar to fade out, yet well before the pop-up at four
        // seconds, so an unclaimed one is active but still at scale 0.
        seconds(0.6f);
        EXPECT_EQ(shown(), s.shown) << when;
        // Claiming here is what makes the next start on the same date a claimed one. Where the
        // panel is hidden there is nothing to claim.
        if (s.shown) calendar->Claim();
    }
}

TEST_F(CalendarTest, EachDayShowsItsTermsColoursSpritesAndTicks) {
    // Per box: 'T' today, 'N' tomorrow, 'P' a past day, 'L' a later day, 'D' day 7 as designed.
    struct Case {
        int day;
        const char* boxes;
    };
    // On day index 3, boxes 0 to 2 are past, 3 is today, 4 tomorrow, 5 later and 6 keeps its own
    // design. The last box changes its look only on index 5, when it is tomorrow; on index 6 it
    // still reads "Day 7" even though it is today.
    const Case cases[] = {{0, "TNLLLLD"}, {3, "PPPTNLD"}, {4, "PPPPTND"}, {5, "PPPPPTN"}, {6, "PPPPPPD"}};
    for (const Case& c : cases) {
        restart();
        storeDayBefore(c.day);
        open(2026y / March / 2d);
        ASSERT_EQ(calendar->currentDay, c.day);
        const engine::Text* lastLabel = calendar->textDay[6].get();
        for (int i = 0; i < DailyReward::Days; ++i) {
            const char kind = c.boxes[i];
            const engine::Text& label = *calendar->textDay[static_cast<std::size_t>(i)];
            const engine::Image& box = *label.transform()->parent()->getComponent<engine::Image>();
            const std::string where = fmt::format("day {} box {}", c.day, i);
            const std::string dayTerm = "Day " + std::to_string(i + 1);
            const char* expected = kind == 'T' ? "Today" : kind == 'N' ? "Tomorow" : dayTerm.c_str();
            EXPECT_EQ(term(label), expected) << where;
            // Today's box has no tick yet, as nothing has been claimed in this run.
            EXPECT_EQ(calendar->tick[static_cast<std::size_t>(i)]->activeSelf(), kind == 'P') << where;
            if (kind == 'D') {
                EXPECT_NE(box.sprite(), calendar->itemSprite[0]) << where;
                EXPECT_NE(box.sprite(), calendar->itemSprite[1]) << where;
                EXPECT_NE(label.color(), calendar->todayColor) << where;
                // The last box has its own sprite and colour, so the two-way choice below does not
                // apply to it.
                continue;
            }
            // Today shares its look with the past days, and tomorrow with the later ones; only the
            // term and the tick tell them apart.
            const bool early = kind == 'T' || kind == 'P';
            EXPECT_EQ(box.sprite(), calendar->itemSprite[early ? 0 : 1]) << where;
            EXPECT_EQ(label.color(), early ? calendar->todayColor : calendar->otherColor) << where;
        }
        // Checks the translated text as well as the term, since the two differ for tomorrow.
        EXPECT_EQ(lastLabel->text(), c.day == 5 ? "Tomorrow" : "Day 7");
        for (int i = 0; i < DailyReward::Days; ++i)
            EXPECT_EQ(calendar->lights[static_cast<std::size_t>(i)]->activeSelf(), i == c.day) << c.day << " light " << i;
    }
}

TEST_F(CalendarTest, TodaysBoxPopsFromOneAndAQuarterAfterTwoSeconds) {
    storeDayBefore(2);
    open(2026y / March / 2d);
    engine::Transform* today = calendar->textDay[2]->transform()->parent();
    EXPECT_FLOAT_EQ(today->localScale().x, 1.25f);
    seconds(1.9f);
    // Today's box still has its larger scale at 1.9 s and has settled at 1 by 2.9 s.
    EXPECT_FLOAT_EQ(today->localScale().x, 1.25f);
    seconds(1);
    EXPECT_FLOAT_EQ(today->localScale().x, 1);
    // A neighbouring box stays at normal size, so the pop belongs to today alone.
    EXPECT_FLOAT_EQ(calendar->textDay[1]->transform()->parent()->localScale().x, 1);
}

TEST_F(CalendarTest, TheDisplaySlotsShowTheRecordsGemsPropsAndCostumes) {
    open(kMarch1);
    // Display slots are fewer than days, so each slot maps to a day index: gem slot 1 shows index
    // 2, prop slot 1 shows index 5. Index 6 appears in all three lists.
    const int gemDays[] = {0, 2, 4, 6};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(calendar->gemText[s]->text(), std::to_string(dayEntry(gemDays[s]).gem)) << s;
    const int propDays[] = {1, 5, 6};
    for (int s = 0; s < 3; ++s) EXPECT_EQ(calendar->propImg[s]->sprite(), propOf(dayEntry(propDays[s])).spr) << s;
    const int dressDays[] = {3, 6};
    for (int s = 0; s < 2; ++s) {
        engine::Transform* anchor = calendar->dressP[s].get();
        // Exactly one copy has to hang under the anchor, and the check is fatal because the next
        // line takes the first child.
        ASSERT_EQ(anchor->childCount(), 1) << s;
        auto* copy = anchor->getChild(0);
        EXPECT_EQ(copy->getComponent<Game::Costume>()->skin(), dayEntry(dressDays[s]).dress->skin()) << s;
        EXPECT_FLOAT_EQ(copy->localScale().x, 0.85f);
        EXPECT_FLOAT_EQ(copy->localPosition().z, 5670);
    }
}

TEST_F(CalendarTest, EachDayClaimsItsRewardsAtOnceAndOnlyOnce) {
    struct Case {
        int day;
        int glows;  // items shown in the reward popup
    };
    // Props and costumes each add one item and gems add none, so a gem day shows 0 and index 6,
    // with a prop and a costume, shows 2.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 2}};
    for (const Case& c : cases) {
        restart();
        storeDayBefore(c.day);
        // A known balance makes the gain exact: a gem day must end at 1000 plus the entry's
        // amount, any other day at 1000.
        Prefs::setInt("Gem", 1000);
        open(2026y / March / 2d);
        // Comes after open, which supplies the record, and before Claim, which has to do the
        // unlocking.
        lockRecordCostumes();
        ASSERT_EQ(calendar->currentDay, c.day);
        const DailyReward::DayReward reward = DailyReward::RewardOf(c.day);
        const DataInDay& entry = dayEntry(c.day);
        const std::string where = "day " + std::to_string(c.day);

        calendar->Claim();
        // Committed before any frame runs.
        EXPECT_EQ(Prefs::getInt("Gem"), 1000 + (reward.gem ? entry.gem : 0)) << where;
        EXPECT_EQ(Prefs::getInt("OpenCount"), 1) << where;
        if (reward.prop) {
            const Props& prop = propOf(entry);
            const auto& owned = store->purchasedProps[prop.pClass];
            // Exactly one, so a prop added twice fails just like a missing one.
            EXPECT_EQ(std::count(owned.begin(), owned.end(), prop.id), 1) << where;
            // The saved list is compared too: it is stored as one string under the name of the
            // prop's class.
            EXPECT_EQ(engine::SaveStore::load<std::string>(Zet::enumName(prop.pClass), ""), DataManager::ConvertListToString(owned))
                << where;
        }
        if (reward.dress) {
            EXPECT_TRUE(entry.dress->data().isUnlocked()) << where;
            EXPECT_TRUE(costumeSavedUnlocked(entry.dress->skin())) << where;
        }
        EXPECT_EQ(calendar->scroll->childCount(), c.glows) << where;
        EXPECT_EQ(calendar->itemPopUp->gameObject()->activeSelf(), c.glows > 0) << where;
        EXPECT_TRUE(calendar->tick[static_cast<std::size_t>(c.day)]->activeSelf()) << where;

        // A second press that day gives nothing more.
        calendar->Claim();
        // The first claim has already raised the count, so the balance and the number of items
        // must not move.
        EXPECT_EQ(Prefs::getInt("Gem"), 1000 + (reward.gem ? entry.gem : 0)) << where;
        EXPECT_EQ(calendar->scroll->childCount(), c.glows) << where;

        seconds(1);
        // Icons fly for gems only; on other days the effect must have no children at this moment.
        EXPECT_EQ(flyingIcons() > 0, reward.gem) << where;
        seconds(1.5f);
        // By 2.5 s after the claim the calendar has closed by itself.
        EXPECT_FALSE(shown()) << where;
    }
}

TEST_F(CalendarTest, AnOwnedPropIsNotAddedTwiceButStillShows) {
    storeDayBefore(1);
    open(2026y / March / 2d);
    const Props& prop = propOf(dayEntry(1));
    // Added to the live list after open, so Claim finds the prop already owned.
    store->purchasedProps[prop.pClass].push_back(prop.id);
    const auto before = store->purchasedProps[prop.pClass];
    calendar->Claim();
    // Compares the whole list, which catches a second copy as well as a lost or reordered entry.
    EXPECT_EQ(store->purchasedProps[prop.pClass], before);
    ASSERT_EQ(calendar->scroll->childCount(), 1);
    engine::Transform* glow = calendar->scroll->getChild(0);
    ASSERT_EQ(glow->childCount(), 1);
    // The item is a glow with the prop's picture as its child, shown even though nothing was
    // added.
    EXPECT_EQ(glow->getChild(0)->getComponent<engine::Image>()->sprite(), prop.spr);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(glow->localScale().x, 3);
}

TEST_F(CalendarTest, TheRewardPopupClosesOncePerScene) {
    // Index 6 gives a prop and a costume, so there are two items to close.
    storeDayBefore(6);
    open(2026y / March / 2d);
    lockRecordCostumes();
    calendar->Claim();
    ASSERT_EQ(calendar->scroll->childCount(), 2);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(calendar->scroll->getChild(1)->localScale().x, 2);
    calendar->ClaimPopOut();
    seconds(0.3f);
    // Closing has two stages: the items have shrunk to 0 by 0.3 s while the popup is still active,
    // and by 0.9 s the popup is off as well.
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(calendar->scroll->getChild(i)->localScale().x, 0);
    EXPECT_TRUE(calendar->itemPopUp->gameObject()->activeSelf());
    seconds(0.6f);
    EXPECT_FALSE(calendar->itemPopUp->gameObject()->activeSelf());

    // Shown again by hand, a second close does nothing.
    calendar->itemPopUp->gameObject()->setActive(true);
    calendar->ClaimPopOut();
    seconds(1);
    EXPECT_TRUE(calendar->itemPopUp->gameObject()->activeSelf());
}

TEST_F(CalendarTest, AfterDaySevenTheCalendarNeverShowsAgain) {
    storeDayBefore(6);
    open(2026y / March / 2d);
    calendar->Claim();
    for (int d = 3; d <= 5; ++d) {
        // Each pass is a later date, so the index goes beyond 6 and there is no box or record
        // entry left for it.
        reopen(2026y / March / day(static_cast<unsigned>(d)));
        seconds(0.6f);
        EXPECT_FALSE(shown()) << d;
        EXPECT_GT(calendar->currentDay, 6) << d;
        calendar->Claim();
        // Claim must do nothing past the last day; a count of 1 would mean it had run.
        EXPECT_EQ(Prefs::getInt("OpenCount"), 0) << d;
    }
}

TEST_F(CalendarTest, BadStoredValuesAndAShortRecordAreHandled) {
    // A negative day reads as day 1.
    Prefs::setString("LastOpenDate", "20260301");
    // The stored date equals the opening date, so the day does not move on and the result of 0
    // comes from correcting -5 alone.
    Prefs::setInt("CurrentDay", -5);
    Prefs::setInt("OpenCount", 0);
    open(kMarch1);
    EXPECT_EQ(calendar->currentDay, 0);
    EXPECT_EQ(term(*calendar->textDay[0]), "Today");

    // A date that is not eight digits is replaced by today; the day stays.
    for (const char* bad : {"2026-03-05", "2026035", "abcdefgh", "202603011"}) {
        restart();
        // A new capture for each pass, so the count of one warning belongs to this start only.
        engine::Log::Capture log;
        // The samples break the format in different ways: dashes, seven digits, eight letters,
        // nine digits. The letters have the right length, so checking the length alone would not
        // do.
        Prefs::setString("LastOpenDate", bad);
        Prefs::setInt("CurrentDay", 2);
        Prefs::setInt("OpenCount", 0);
        open(2026y / March / 9d);
        // With no valid date to compare against, the start on 9 March must not count as a later
        // day: index 2 stays 2.
        EXPECT_EQ(calendar->currentDay, 2) << bad;
        EXPECT_EQ(Prefs::getString("LastOpenDate"), "20260309") << bad;
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "LastOpenDate"), 1) << bad;
    }

    // A record of fewer than seven days hides the calendar with an error.
    restart();
    // Clears what the passes above stored, or the last check could not tell whether this calendar
    // wrote a date.
    Prefs::deleteAll();
    engine::Log::Capture log;
    Prefs::setInt("Tutorial", 3);
    makeStore();
    engine::RectTransform* screen = scenes::kit::screen("Canvas");
    auto* panel = engine::GameObject::create("Short");
    // Inactive while it is put together, so the calendar does not start before it has its record;
    // activating it below sets it off.
    panel->setActive(false);
    panel->transform()->setParent(screen, false);
    auto* shortCalendar = panel->addComponent<DailyReward>();
    shortCalendar->dailyData = std::make_shared<DailyRewardData>();
    // Six entries are one short of the seven days, the nearest size that has to be refused.
    shortCalendar->dailyData->dataInDays.resize(6);
    panel->setActive(true);
    step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "calendar record"), 1);
    // The record is checked before the day, so a refused calendar stores no date and uses up no
    // day.
    EXPECT_FALSE(Prefs::hasKey("LastOpenDate"));
}

}  // namespace
