/*
 * Checks two things the home scene hands out: the gems a calendar claim adds, and the text on the
 * gift box's counter. Both routines first go through homeAtStage, which raises the "Tutorial" pref
 * when it is too low and opens home again. They then look up the live component, act on it or
 * wait, and compare what they see with the pref or the component's own data. A mismatch goes to
 * play.fail and ends the run.
 */
#include "scenes/play/daily_steps.h"

#include <fmt/format.h>

#include <string>

#include "_Scriptable/DailyRewardData.h"
#include "_Scripts/UI/DailyReward.h"
#include "_Scripts/UI/GetItemByTime.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "scenes/home_calendar.h"
#include "scenes/home_scene.h"
#include "scenes/play/home_steps.h"

namespace scenes {

namespace {

// Until the tutorial's own steps move the stage on, the route sets it and opens the home scene
// again, as the next start at that stage would.
engine::Routine homeAtStage(PlayThrough& play, int stage) {
    co_await homeReady(play);
    // A stage already at or past the wanted one is left alone, so the pref is not moved backwards
    // and home is not reloaded.
    if (engine::Prefs::getInt("Tutorial") >= stage) co_return;
    engine::Prefs::setInt("Tutorial", stage);
    play.say(fmt::format("tutorial stage {}; home opened again", stage));
    engine::Engine::current().scenes().loadScene(kHomeScene);
    // The home being left has the same scene name that homeReady waits for, so the load gets a
    // frame before that wait starts.
    co_await engine::Wait::nextFrame();
    co_await homeReady(play);
}

class CalendarClaim : public PlayStep {
public:
    std::string name() const override { return "calendar"; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeAtStage(play, DailyReward::FirstStage);
        DailyReward* calendar = engine::findObjectOfType<DailyReward>();
        if (!calendar) {
            play.fail("no calendar shown");
            co_return;
        }
        // Predicates capture by reference only: they are copied into the routine's wait.
        engine::Handle<engine::Transform> box(calendar->transform()->getChild(0));
        // An empty handle ends the wait too, and is tested first so a destroyed box is not
        // dereferenced.
        auto poppedUp = [&box] { return !box || box->localScale().x >= 1; };
        co_await PlayThrough::until(poppedUp);
        const int day = calendar->currentDay;
        // Read before the tap, so the difference afterwards is what the claim gave: 50 before and
        // 70 after means 20 gained.
        const int gems = engine::Prefs::getInt("Gem");
        co_await play.tapButton(std::string(kCalendarClaimButton));
        if (play.failed()) co_return;
        const int gained = engine::Prefs::getInt("Gem") - gems;
        play.say(fmt::format("day {} claimed: {} gems, \"OpenCount\" {}", day + 1, gained, engine::Prefs::getInt(DailyReward::OpenCountKey)));
        const int expected = calendar->dailyData->dataInDays[static_cast<std::size_t>(day)].gem;
        // The day is zero-based, so 0 is reported as day 1. A later day fails even when its gems
        // match the data.
        if (day != 0 || gained != expected) {
            play.fail(fmt::format("expected day 1 and {} gems", expected));
            co_return;
        }
        engine::Handle<engine::GameObject> panel(calendar->gameObject());
        // A destroyed panel counts as closed, the same as a deactivated one.
        auto closed = [&panel] { return !panel || !panel->activeSelf(); };
        co_await PlayThrough::until(closed);
        play.say("the calendar closed");
    }
};

class GiftCounter : public PlayStep {
public:
    std::string name() const override { return "gift"; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeAtStage(play, GetItemByTime::FirstStage);
        GetItemByTime* gift = engine::findObjectOfType<GetItemByTime>();
        if (!gift) {
            // The tutorial reached the stage while this home was open; the box shows from the next.
            play.say("home opened again at the gift's stage");
            engine::Engine::current().scenes().loadScene(kHomeScene);
            co_await engine::Wait::nextFrame();
            co_await homeReady(play);
            gift = engine::findObjectOfType<GetItemByTime>();
        }
        // Covers the second search as well, and a box whose counter is not set.
        if (!gift || !gift->counter) {
            play.fail("no gift box in the house");
            co_return;
        }
        co_await PlayThrough::seconds(1.5f);
        const std::string shown = gift->counter->text();
        play.say(fmt::format("the box's counter shows \"{}\"", shown));
        // An empty counter is accepted only when the box can already be opened.
        if (shown.empty() && !gift->canOpen) play.fail("the counter shows nothing while waiting");
    }
};

}  // namespace

std::unique_ptr<PlayStep> calendarClaimStep() { return std::make_unique<CalendarClaim>(); }
std::unique_ptr<PlayStep> giftCounterStep() { return std::make_unique<GiftCounter>(); }

}  // namespace scenes
