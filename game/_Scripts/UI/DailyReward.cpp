/*
 * Moves a saved day index on by at most one per start, draws the seven day boxes and hands out the
 * current day's reward once. Init checks the table, lets CheckOpenCount settle currentDay and
 * openCount, and only then draws and pops up the panel; otherwise the panel is hidden. Claim
 * grants the rewards before it builds the reward popup, then closes the calendar and saves the
 * count that blocks a second claim. RewardOf names the kinds of reward while dailyData holds the
 * amounts and objects, so both must agree on day indexes, which start at 0.
 */
#include "_Scripts/UI/DailyReward.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/DailyRewardData.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/UI/UIClaimEffect.h"
#include "_Scripts/UI/UICopies.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/i18n/localization.h"
#include "engine/i18n/localized_label.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

using engine::Prefs;

// Returns null for a negative index, an index past the end or an empty handle, so a short scene
// list loses one picture instead of failing.
template <class T>
T* at(const std::vector<engine::Handle<T>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void show(engine::GameObject* object) {
    if (object) object->setActive(true);
}

// A label with its own localisation component is given the term; a plain one gets the text
// translated once, here.
void setTerm(engine::Text& label, const std::string& term) {
    if (auto* localized = label.getComponent<engine::LocalizedLabel>())
        localized->setTerm(term);
    else
        label.setText(engine::Localization::translate(term));
}

// The day's box: the label's parent carries its image.
engine::Image* dayBox(engine::Text& label) {
    engine::Transform* parent = label.transform()->parent();
    return parent ? parent->getComponent<engine::Image>() : nullptr;
}

// Reads the prop from the template's prototype, so nothing is spawned. Null means no template, no
// prototype or no Props on it.
Props* propOf(const engine::TemplateRef& prop) {
    return prop && prop->prototype() ? prop->prototype()->getComponent<Props>() : nullptr;
}

}  // namespace

// The last value is the position in propImg: day indexes 1, 5 and 6 use slots 0, 1 and 2, the same
// order as propDays in FillSlots. An index outside 0 to 6 gives nothing.
DailyReward::DayReward DailyReward::RewardOf(int day) {
    switch (day) {
        case 0: case 2: case 4: return {true, false, false, -1};
        case 1: return {false, true, false, 0};
        case 3: return {false, false, true, -1};
        case 5: return {false, true, false, 1};
        case 6: return {true, true, true, 2};
        default: return {};
    }
}

// Zero padding keeps the width fixed: 5 March 2024 gives "20240305". CheckOpenCount relies on this
// when it compares dates as text.
std::string DailyReward::Today() {
    const auto date = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(engine::Clock::localNow()));
    return fmt::format("{:04}{:02}{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

bool DailyReward::IsDateText(std::string_view text) {
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void DailyReward::Init() {
    // This check lets later code index the table from 0 to 6 without testing its size again.
    if (!dailyData || dailyData->dataInDays.size() < Days) {
        engine::Log::error(fmt::format("{}: the calendar record needs {} days; the calendar stays hidden", name(), Days));
        gameObject()->setActive(false);
        return;
    }
    // Days spent in the tutorial do not count: the calendar starts at its first eligible start.
    if (Prefs::getInt(TutorialKey) < FirstStage) {
        PopOut(0.25f);
        return;
    }
    // Must come before the next test, which uses the day and count it loads.
    CheckOpenCount();
    // Hidden once today's reward is claimed, and for good after the seventh day, when the index
    // reaches 7.
    if (openCount != 0 || currentDay > Days - 1) {
        PopOut(0.25f);
        return;
    }
    for (int i = 0; i < Days; ++i) ShowDay(i);
    if (engine::GameObject* light = at(lights, currentDay)) light->setActive(true);
    FillSlots();
    PopUp();
}

// With "20240309" and day 2 stored, a start on "20240310" stores day 3 and count 0. A start on
// "20240315" would also give day 3, since a gap counts as one step. On the same date the count is
// kept, so a claimed day stays claimed.
void DailyReward::CheckOpenCount() {
    const std::string today = Today();
    const std::string last = Prefs::getString(LastOpenDateKey);
    // A negative stored day is raised to 0, as the value is used as an index.
    currentDay = std::max(0, Prefs::getInt(CurrentDayKey));
    if (last.empty()) {
        Prefs::setString(LastOpenDateKey, today);
        Prefs::setInt(OpenCountKey, 0);
        currentDay = 0;
        Prefs::setInt(CurrentDayKey, 0);
    } else if (!IsDateText(last)) {
        engine::Log::warning(fmt::format("{}: the stored \"{}\" \"{}\" is not a date; today replaces it and the day stays",
                                         name(), LastOpenDateKey, last));
        Prefs::setString(LastOpenDateKey, today);
    } else if (today > last) {
        // Eight digits each, so the text order is the date order. A clock moved back moves nothing.
        Prefs::setString(LastOpenDateKey, today);
        Prefs::setInt(OpenCountKey, 0);
        ++currentDay;
        Prefs::setInt(CurrentDayKey, currentDay);
    }
    // Read last, so it picks up the reset made by a new day.
    openCount = Prefs::getInt(OpenCountKey);
}

// With currentDay 2, index 2 reads as today, 3 as tomorrow and 4 as "Day 5". Indexes 0 and 1 are
// ticked and share today's colour and box sprite.
void DailyReward::ShowDay(int i) {
    engine::Text* label = at(textDay, i);
    if (!label) return;
    const bool tomorrow = i == currentDay + 1;
    // Day 7 keeps its designed look unless it is tomorrow.
    if (i == Days - 1 && !tomorrow) return;
    const bool passed = i <= currentDay;
    if (i == currentDay)
        setTerm(*label, "Today");
    else if (tomorrow)
        setTerm(*label, "Tomorow");
    else
        setTerm(*label, "Day " + std::to_string(i + 1));
    label->setColor(passed ? todayColor : otherColor);
    engine::Image* boxImage = dayBox(*label);
    const std::size_t sprite = passed ? 0 : 1;
    if (boxImage && sprite < itemSprite.size()) boxImage->setSprite(itemSprite[sprite]);
    // Today's own tick is left to Claim.
    if (i < currentDay) show(at(tick, i));
    if (i == currentDay) {
        if (engine::Transform* dayObject = label->transform()->parent()) {
            dayObject->setLocalScale({1.25f, 1.25f, 1.25f});
            engine::tweens::scale(dayObject, 1.0f, 0.75f).setDelay(2).setEase(engine::Ease::InBack);
        }
    }
}

void DailyReward::FillSlots() {
    const auto& days = dailyData->dataInDays;
    // These lists turn label positions into day indexes: gemText entry 2 shows the gems of index
    // 4. They must change together with RewardOf, or the panel would promise something other than
    // Claim gives.
    const int gemDays[] = {0, 2, 4, 6};
    for (int s = 0; s < 4; ++s)
        if (engine::Text* label = at(gemText, s)) label->setText(std::to_string(days[static_cast<std::size_t>(gemDays[s])].gem));
    const int propDays[] = {1, 5, 6};
    for (int s = 0; s < 3; ++s) {
        engine::Image* image = at(propImg, s);
        const Props* prop = propOf(days[static_cast<std::size_t>(propDays[s])].prop);
        if (image && prop) image->setSprite(prop->spr);
    }
    const int dressDays[] = {3, 6};
    for (int s = 0; s < 2; ++s) {
        engine::Transform* anchor = at(dressP, s);
        const Game::Costume* dress = days[static_cast<std::size_t>(dressDays[s])].dress;
        if (!anchor || !dress || !dress->prefab()) continue;
        // Adds a copy without clearing the anchor, so a second call in the same scene would stack
        // another preview on the first.
        engine::GameObject* copy = dress->prefab()->instantiate(anchor);
        ui_copies::place(*copy->transform(), PreviewPosition);
        copy->transform()->setLocalScale({PreviewScale, PreviewScale, PreviewScale});
    }
}

engine::Transform* DailyReward::box() const {
    return transform()->childCount() > 0 ? transform()->getChild(0) : nullptr;
}

engine::Image* DailyReward::backdrop() const { return getComponent<engine::Image>(); }

// The box is set to zero size at once, so it stays unseen during the 4 second wait before it
// grows.
void DailyReward::PopUp() {
    if (engine::Transform* calendar = box()) {
        calendar->setLocalScale({0, 0, 0});
        engine::tweens::scale(calendar, 1.0f, 0.75f).setDelay(4).setEase(engine::Ease::OutBack);
    }
    if (engine::Image* image = backdrop()) engine::tweens::fade(image, 0.5f, 0.75f).setDelay(4);
}

// The delay holds back the backdrop, not the box, which starts shrinking at once. With 0.25 both
// end at 0.5 seconds; with 2 the box is gone at 0.5 and the panel is switched off at 2.25. Without
// a backdrop image the panel goes off immediately.
void DailyReward::PopOut(float delay) {
    engine::Handle<engine::GameObject> panel(gameObject());
    if (engine::Image* image = backdrop())
        engine::tweens::fade(image, 0.0f, 0.25f).setDelay(delay).onComplete([panel] {
            if (panel) panel->setActive(false);
        });
    else
        gameObject()->setActive(false);
    if (engine::Transform* calendar = box()) engine::tweens::scale(calendar, 0.0f, 0.5f).setEase(engine::Ease::InBack);
}

void DailyReward::Claim() {
    // A second press finds openCount at 1 and stops here, so the reward is not granted twice.
    if (openCount != 0 || currentDay < 0 || currentDay > Days - 1) return;
    const DayReward reward = RewardOf(currentDay);
    const DataInDay& entry = dailyData->dataInDays[static_cast<std::size_t>(currentDay)];
    if (reward.prop) GiveProp(currentDay);
    if (reward.gem) {
        if (effect)
            if (engine::Transform* from = at(nodePos, currentDay)) effect->Claim({from->position().x, from->position().y});
        if (DataManager* data = DataManager::instance()) data->AdsGem(entry.gem);
    }
    if (reward.dress) GiveDress(currentDay);
    // Pictures come after the grants, so a missing popup object does not cost the player the
    // reward. Day index 6 runs both calls and puts two glows into the popup.
    if (reward.prop) ClaimDecor(reward.propSlot);
    if (reward.dress) ClaimDress(currentDay);

    PopOut(2);
    ++openCount;
    // Stays saved until CheckOpenCount sees a later date and sets it back to 0.
    Prefs::setInt(OpenCountKey, openCount);
    if (engine::GameObject* mark = at(tick, currentDay)) {
        mark->setActive(true);
        mark->transform()->setLocalScale({0, 0, 0});
        engine::tweens::scale(mark->transform(), 1.0f, 1.0f).setEase(engine::Ease::OutBounce);
    }
}

void DailyReward::GiveProp(int day) {
    const Props* prop = propOf(dailyData->dataInDays[static_cast<std::size_t>(day)].prop);
    DataManager* data = DataManager::instance();
    if (!prop || !data) {
        engine::Log::error(fmt::format("{}: day {} has no prop to give", name(), day + 1));
        return;
    }
    // A reference into the manager's own list, so the new id is stored there before that one class
    // is saved. A prop already owned returns early and adds no duplicate.
    std::vector<int>& owned = data->purchasedProps[prop->pClass];
    if (std::find(owned.begin(), owned.end(), prop->id) != owned.end()) return;
    owned.push_back(prop->id);
    data->SavePuchasedProp(static_cast<int>(prop->pClass));
}

void DailyReward::GiveDress(int day) {
    Game::Costume* dress = dailyData->dataInDays[static_cast<std::size_t>(day)].dress;
    if (!dress) {
        engine::Log::error(fmt::format("{}: day {} has no costume to give", name(), day + 1));
        return;
    }
    dress->data().Unlock();
    // Saved at once: a run that ends without a pause keeps the costume.
    Game::DataCostume::Save();
}

// Returns null without lights entry 0 or the scroll container; callers then open the popup without
// a picture.
engine::Transform* DailyReward::NewGlow() {
    engine::GameObject* light = at(lights, 0);
    if (!light || !scroll) return nullptr;
    engine::GameObject* glow = ui_copies::copyImage(*light, scroll.get());
    // The copied light may be switched off, as Init lights the current day.
    glow->setActive(true);
    return glow->transform();
}

// The popup opens even without a glow, and the item grows along with the glow as its child.
void DailyReward::OpenItemPopUp(engine::Transform* glow, float scale) {
    if (itemPopUp) itemPopUp->gameObject()->setActive(true);
    if (glow) engine::tweens::scale(glow, scale, 0.5f).setEase(engine::Ease::OutBounce);
}

void DailyReward::ClaimDecor(int slot) {
    engine::Transform* glow = NewGlow();
    if (engine::Image* picture = at(propImg, slot); picture && glow) ui_copies::copyImage(*picture->gameObject(), glow);
    OpenItemPopUp(glow, 3);
}

// Checks the day itself because it can be called from outside Claim. The preview gets no scale of
// its own here; the glow's growth to 2 enlarges it.
void DailyReward::ClaimDress(int day) {
    engine::Transform* glow = NewGlow();
    const Game::Costume* dress =
        day >= 0 && day < Days ? dailyData->dataInDays[static_cast<std::size_t>(day)].dress : nullptr;
    if (glow && dress && dress->prefab()) ui_copies::place(*dress->prefab()->instantiate(glow)->transform(), PreviewPosition);
    OpenItemPopUp(glow, 2);
}

void DailyReward::ClaimPopOut() {
    // The flag is not reset here, so repeated presses do not start the closing tweens again.
    if (close) return;
    close = true;
    if (scroll)
        for (int i = 0; i < scroll->childCount(); ++i)
            engine::tweens::scale(scroll->getChild(i), 0.0f, 0.25f).setEase(engine::Ease::InBack);
    if (!itemPopUp) return;
    engine::Handle<engine::GameObject> popup(itemPopUp->gameObject());
    // The fade waits 0.5 seconds while the items shrink in 0.25, so they are gone before the popup
    // fades and goes off at 0.75.
    engine::tweens::fade(itemPopUp.get(), 0.0f, 0.25f).setDelay(0.5f).onComplete([popup] {
        if (popup) popup->setActive(false);
    });
}
