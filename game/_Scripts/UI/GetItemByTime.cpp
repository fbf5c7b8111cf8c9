/*
 * Runs a countdown to a stored deadline and, once it has passed, hands out one random item not yet
 * owned. start() collects the candidates, restores or creates the deadline and starts the
 * countdown routine, which sets canOpen when time is up. OpenCaseLootBox checks that flag,
 * animates the popup and calls InstantiateItem, which records the win, clears the flag, stores the
 * next deadline and restarts the countdown. Deadlines are compared in UTC; local time appears just
 * in the stored text.
 */
#include "_Scripts/UI/GetItemByTime.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/LootboxData.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/UI/UICopies.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

using namespace std::chrono;
using engine::Clock;
using engine::Prefs;

// Looks the prop's id up in the list kept for its class. Without a data manager a prop counts as
// not owned, so it stays a candidate.
bool owned(const Props& prop) {
    DataManager* data = DataManager::instance();
    if (!data) return false;
    const auto found = data->purchasedProps.find(prop.pClass);
    return found != data->purchasedProps.end() &&
           std::find(found->second.begin(), found->second.end(), prop.id) != found->second.end();
}

// Reads a whole number of `min` to `max` digits from the front of the text.
std::optional<int> number(std::string_view& text, std::size_t min, std::size_t max) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < max && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // On failure the text is left as it was. Digits beyond max also stay in it and fail the next
    // separator: "123/" with a max of 2 reads 12, then finds "3" where "/" is expected.
    if (digits < min) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

bool literal(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// Accepts the text only when the number uses all of it: "12" reads, while "12x", an empty text and
// a value too large for 64 bits give none.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Minutes are not carried into hours: 3725 seconds show as "62:05". A negative time shows as
// "00:00".
std::string GetItemByTime::CounterText(seconds left) {
    const auto total = std::max<std::int64_t>(0, left.count());
    return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

// A wake on a second's end can read a hair before it; that hair does not count as a second.
seconds GetItemByTime::SecondsLeft(TimePoint deadline, TimePoint now) { return ceil<seconds>(deadline - now - 1ms); }

std::string GetItemByTime::FormatLocal(TimePoint local) {
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(floor<seconds>(local - day));
    const int hour = static_cast<int>(time.hours().count());
    // Hours 0 and 12 both print as 12: 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()), hour12, time.minutes().count(), time.seconds().count(),
                       hour < 12 ? "AM" : "PM");
}

// Reads from front to back, each helper removing what it matched, so after the seconds the
// remainder must be exactly "AM" or "PM". This is the inverse of FormatLocal, and a change to one
// needs the same change in the other.
std::optional<GetItemByTime::TimePoint> GetItemByTime::ParseLocal(std::string_view text) {
    const auto month = number(text, 1, 2);
    if (!month || !literal(text, "/")) return std::nullopt;
    const auto day = number(text, 1, 2);
    if (!day || !literal(text, "/")) return std::nullopt;
    const auto year = number(text, 4, 4);
    if (!year || !literal(text, " ")) return std::nullopt;
    const auto hour = number(text, 1, 2);
    if (!hour || !literal(text, ":")) return std::nullopt;
    const auto minute = number(text, 2, 2);
    if (!minute || !literal(text, ":")) return std::nullopt;
    const auto second = number(text, 2, 2);
    if (!second || !literal(text, " ")) return std::nullopt;
    const bool pm = text == "PM";
    if (!pm && text != "AM") return std::nullopt;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // The digit counts alone would let through dates such as 2/30 and hours such as 0 or 13.
    if (!date.ok() || *hour < 1 || *hour > 12 || *minute > 59 || *second > 59) return std::nullopt;
    // The remainder turns 12 into 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 1 PM
    // is 13.
    const int hour24 = *hour % 12 + (pm ? 12 : 0);
    return TimePoint(sys_days(date)) + hours(hour24) + minutes(*minute) + seconds(*second);
}

void GetItemByTime::start() {
    if (Prefs::getInt(TutorialKey) < FirstStage) {
        gameObject()->setActive(false);
        return;
    }
    if (lootBoxData)
        for (const engine::TemplateRef& prop : lootBoxData->props)
            if (Props* candidate = prop && prop->prototype() ? prop->prototype()->getComponent<Props>() : nullptr;
                candidate && !owned(*candidate))
                props.push_back(candidate);
    if (dressLootBoxData)
        for (Game::Costume* costume : dressLootBoxData->costumes)
            if (costume && !costume->data().isUnlocked()) costumes.push_back(costume);

    const TimePoint now = Clock::utcNow();
    const seconds wait(timer);
    // Nothing stored means a first run, which waits a full timer. A stored value that cannot be
    // read is treated differently below: the gift is ready at once.
    if (!Prefs::hasKey(key) && !Prefs::hasKey(UtcKey())) {
        targetTime = now + wait;
        StoreDeadline(targetTime);
    } else if (const auto stored = StoredDeadline()) {
        targetTime = *stored;
        // Further ahead than one wait: the clock was moved back since it was stored.
        if (targetTime - now > wait) {
            engine::Log::info(fmt::format("{}: the gift's deadline was more than a wait ahead; it restarts", name()));
            targetTime = now + wait;
            StoreDeadline(targetTime);
        }
    } else {
        engine::Log::warning(fmt::format("{}: the stored deadline under \"{}\" does not read; the gift is ready", name(), key));
        targetTime = now;
    }
    RestartCounter();
}

std::optional<GetItemByTime::TimePoint> GetItemByTime::StoredDeadline() const {
    if (const auto utc = wholeNumber(Prefs::getString(UtcKey()))) return TimePoint(seconds(*utc));
    // Takes off the offset that StoreDeadline added. If the local offset has changed since, this
    // result shifts by the difference, which is why the UTC value is tried first.
    if (const auto local = ParseLocal(Prefs::getString(key))) return *local - Clock::localOffset();
    return std::nullopt;
}

// Writes both forms together so they describe the same deadline; a fraction of a second is
// dropped.
void GetItemByTime::StoreDeadline(TimePoint deadline) {
    Prefs::setString(key, FormatLocal(deadline + Clock::localOffset()));
    Prefs::setString(UtcKey(), std::to_string(duration_cast<seconds>(deadline.time_since_epoch()).count()));
}

// Stops the running countdown first, so that two loops do not write to the same label.
void GetItemByTime::RestartCounter() {
    stopRoutine(countdown_);
    countdown_ = startRoutine(CountdownTimer());
}

// Measures against the clock on each pass instead of subtracting the waits, so a late frame does
// not add up to drift. With 9.4 s left it shows 10 and waits 9.4 - 9 - 0.002 = 0.398 s.
engine::Routine GetItemByTime::CountdownTimer() {
    for (;;) {
        const TimePoint now = Clock::utcNow();
        const seconds shown = SecondsLeft(targetTime, now);
        if (shown <= seconds(0)) break;
        const auto left = targetTime - now;
        UpdateCounterDisplay(shown);
        // Wake when the shown second runs out, a hair early so a frame that lands on it counts.
        const auto untilNext = left - (shown - seconds(1)) - 2ms;
        // With 9.0015 s left the display still says 10 and the wait works out at -0.0005 s; raised
        // to 0, it makes the loop look again.
        co_await engine::Wait::realtime(std::max(0.0f, duration<float>(untilNext).count()));
    }
    canOpen = true;
    if (counter) counter->setText("");
}

void GetItemByTime::UpdateCounterDisplay(seconds left) {
    if (counter) counter->setText(CounterText(left));
}

void GetItemByTime::OpenCaseLootBox() {
    if (!canOpen) return;
    // Checked before the animation, so an empty box does not open; canOpen stays set.
    if (props.empty() && costumes.empty()) {
        engine::Log::warning(fmt::format("{}: no gift is left to give; the box stays shut", name()));
        return;
    }
    if (background) {
        background->gameObject()->setActive(true);
        engine::Color c = background->color();
        // Alpha starts at zero so the fade to 0.5 begins from a clear backdrop, whatever the last
        // closing left.
        c.a = 0;
        background->setColor(c);
        engine::tweens::fade(background.get(), 0.5f, 0.75f);
    }
    if (popUp) {
        popUp->transform()->setLocalScale({0, 0, 0});
        engine::tweens::scale(popUp->transform(), 1.5f, 0.75f).setEase(engine::Ease::OutBack);
    }
    InstantiateItem();
}

// Chooses the kind, then the item, and ends by shutting the box for another wait. OpenCaseLootBox
// tests canOpen before calling it.
void GetItemByTime::InstantiateItem() {
    if (props.empty() && costumes.empty()) {
        engine::Log::warning(fmt::format("{}: no gift is left to give", name()));
        return;
    }
    // Runs from the last child down, so the indexes still to be visited do not depend on the ones
    // already handled.
    if (itemParent)
        for (int i = itemParent->childCount() - 1; i >= FixedChildren; --i) engine::destroy(itemParent->getChild(i)->gameObject());
    // A coin flip between the kinds that still have a candidate.
    const bool prop = costumes.empty() || (!props.empty() && engine::Random::range(0, 2) == 1);
    if (prop) {
        // The pick is used as an index, so this relies on the integer range leaving out its upper
        // bound: 3 props give 0, 1 or 2.
        const auto pick = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(props.size())));
        Props* won = props[pick];
        if (preview) {
            preview->gameObject()->setActive(true);
            preview->setSprite(won->spr);
            preview->setNativeSize();
            ResizeSpriteToFit(*preview);
        }
        // Ownership is tested again because the candidates were collected in start(); a prop
        // gained since then must not be listed twice.
        if (DataManager* data = DataManager::instance(); data && !owned(*won)) {
            data->purchasedProps[won->pClass].push_back(won->id);
            data->SavePuchasedProp(static_cast<int>(won->pClass));
        }
        props.erase(props.begin() + static_cast<std::ptrdiff_t>(pick));
    } else {
        if (preview) preview->gameObject()->setActive(false);
        const auto pick = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(costumes.size())));
        Game::Costume* won = costumes[pick];
        // The copy becomes a child after the fixed ones, so the next gift's cleanup removes it.
        if (won->prefab() && itemParent) ui_copies::place(*won->prefab()->instantiate(itemParent.get())->transform(), PreviewPosition);
        won->data().Unlock();
        // Saved at once: a run that ends without a pause keeps the costume.
        Game::DataCostume::Save();
        costumes.erase(costumes.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    canOpen = false;
    // The new deadline must be set before the countdown restarts, since the routine reads
    // targetTime; with the old one it would set canOpen again at once.
    targetTime = Clock::utcNow() + seconds(timer);
    StoreDeadline(targetTime);
    RestartCounter();
}

void GetItemByTime::CloseCaseLootBox() {
    if (background) {
        engine::Handle<engine::GameObject> backdrop(background->gameObject());
        // The backdrop is switched off when its fade ends, as doing it earlier would cut the fade
        // short. The callback holds a handle because the object may be gone by then.
        engine::tweens::fade(background.get(), 0.0f, 0.5f).setDelay(0.5f).onComplete([backdrop] {
            if (backdrop) backdrop->setActive(false);
        });
    }
    if (popUp) engine::tweens::scale(popUp->transform(), 0.0f, 0.75f).setEase(engine::Ease::InBack);
}

void GetItemByTime::ResizeSpriteToFit(engine::Image& image) {
    if (engine::RectTransform* rect = image.rectTransform()) ui_copies::fitInto(*rect, PreviewSide);
}
