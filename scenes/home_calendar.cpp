/*
 * Assembles the login calendar and the timed gift object by object and hands the pieces to
 * DailyReward and GetItemByTime, which run the draws. Both builders switch the root off, add the
 * component, fill its fields and switch the root on last, so the component is never active half
 * wired. addDay appends to the calendar's lists, which makes the order of its calls part of the
 * result. The close and claim buttons reach their component through a handle tested at press time.
 */
#include "scenes/home_calendar.h"

#include <memory>
#include <string>

#include "_Scriptable/DailyRewardData.h"
#include "_Scriptable/LootboxData.h"
#include "_Scripts/UI/Box.h"
#include "_Scripts/UI/DailyReward.h"
#include "_Scripts/UI/GetItemByTime.h"
#include "_Scripts/UI/UIClaimEffect.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/i18n/localized_label.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

namespace palette = kit::palette;

constexpr engine::Vec2 kDayBox{250, 300};
constexpr engine::Vec2 kLastDayBox{800, 280};
constexpr engine::Color kTodayText = palette::ink;
constexpr engine::Color kOtherText = palette::paper;
constexpr engine::Color kOpenDay{1, 0.93f, 0.7f, 1};
constexpr engine::Color kLaterDay{0.78f, 0.5f, 0.68f, 1};
constexpr engine::Color kLastDay{0.55f, 0.8f, 0.95f, 1};
// Where the gift box stands: on the pavement, in view below the roster panel at the start.
constexpr engine::Vec3 kGiftBoxAt{2.4f, -3.4f, 0};
// Turns canvas units into world units: the gift's 240 by 70 counter comes out 2.4 by 0.7 units in
// the house.
constexpr float kWorldCanvasScale = 0.01f;

// No texture is given, so the sprite supplies only a size, a name and an area for the renderer's
// colour. At 100 pixels per unit, 140 by 140 gives 1.4 by 1.4 world units.
engine::SpritePtr namedSprite(const std::string& name, engine::Vec2 size) {
    auto sprite = engine::Sprite::create(nullptr, {0, 0, size.x, size.y}, {0.5f, 0.5f}, 100);
    sprite->setName(name);
    return sprite;
}

// Where day box i sits in the calendar: six in two rows of three, day 7 wide below them.
engine::Vec2 dayBoxAt(int i) {
    // The column comes from i % 3 and the row from i < 3. Index 4, for example, gives 4 % 3 - 1 =
    // 0 and the second row, so {0, 10}; index 0 gives {-280, 330}. A step of 280 leaves 30 between
    // boxes 250 wide.
    if (i == DailyReward::Days - 1) return {0, -330};
    return {static_cast<float>(i % 3 - 1) * 280, i < 3 ? 330.0f : 10.0f};
}

engine::GameObject* hiddenImage(engine::Transform* parent, const std::string& name, engine::Vec2 size, engine::Color colour,
                                engine::Vec2 at = {}) {
    engine::RectTransform* r = kit::rect(parent, name, size, at);
    kit::image(r, colour)->setRaycastTarget(false);
    r->gameObject()->setActive(false);
    return r->gameObject();
}

// One day box: its glow behind, its picture, its label on top, its reward and its tick.
void addDay(DailyReward& calendar, engine::Transform* box, int i) {
    const bool last = i == DailyReward::Days - 1;
    const engine::Vec2 size = last ? kLastDayBox : kDayBox;
    engine::RectTransform* day = kit::rect(box, "Day" + std::to_string(i + 1), size, dayBoxAt(i));
    calendar.lights.push_back(hiddenImage(day, "Light", size + engine::Vec2{60, 60}, {1, 0.95f, 0.6f, 0.8f}));
    engine::Image* picture = kit::image(day, palette::white);
    // The plain days borrow itemSprite[1], so that list must be filled before the first call; day
    // 7 has a sprite of its own.
    picture->setSprite(last ? kit::solidSprite("Last day", kLastDay) : calendar.itemSprite[1]);
    picture->setRaycastTarget(false);

    // Day 7 keeps this look until it is tomorrow.
    engine::Text* label = kit::label(day, "", kit::text::small, last ? palette::accent : kOtherText, "DayLabel");
    kit::stretch(label->rectTransform(), {0, 0.78f}, {1, 1});
    label->gameObject()->addComponent<engine::LocalizedLabel>()->setTerm("Day " + std::to_string(i + 1));
    // lights, textDay, nodePos and tick gain one entry a day, so their index is the day's index.
    // gemText, propImg and dressP grow only on days with that reward, so their index counts such
    // days instead: the second gem day is gemText[1], whichever day it falls on.
    calendar.textDay.push_back(label);
    calendar.nodePos.push_back(day);

    const DailyReward::DayReward reward = DailyReward::RewardOf(i);
    // The first reward on days 1 to 6 is centred. Day 7 fills from the left in steps of 250: with
    // all three kinds, gems stand at -250, the prop at 0 and the dress at 250.
    float x = last ? -250.0f : 0.0f;
    if (reward.gem) {
        engine::RectTransform* gems = kit::rect(day, "Gems", {200, 120}, {x, -20});
        kit::image(gems, palette::gold)->setRaycastTarget(false);
        calendar.gemText.push_back(kit::label(gems, "0", kit::text::body));
        x += 250;
    }
    if (reward.prop) {
        engine::RectTransform* prop = kit::rect(day, "Prop", {160, 160}, {x, -30});
        engine::Image* image = kit::image(prop, palette::white);
        image->setPreserveAspect(true);
        image->setRaycastTarget(false);
        calendar.propImg.push_back(image);
        x += 250;
    }
    if (reward.dress) calendar.dressP.push_back(kit::rect(day, "Dress", {160, 160}, {x, -40}));
    // The offset keeps the tick inside the top right corner: in a 250 by 300 box its centre is at
    // {85, 110}, leaving 5 between its sides and the box's edges.
    calendar.tick.push_back(hiddenImage(day, "Tick", {70, 70}, {0.3f, 0.75f, 0.35f, 1}, {size.x / 2 - 40, size.y / 2 - 40}));
}

void addRewardPopUp(DailyReward& calendar, engine::RectTransform* screen) {
    // Parented to the screen and not to the calendar panel, so hiding the panel does not hide the
    // popup with it.
    engine::RectTransform* popup = kit::fill(screen, "DailyItemPopUp");
    calendar.itemPopUp = kit::image(popup, palette::shade);
    engine::RectTransform* items = kit::rect(popup, "Scroll", {900, 500}, {0, 100});
    auto* row = items->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(40);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    calendar.scroll = items;
    engine::Handle<DailyReward> held(&calendar);
    kit::button(popup, "CalendarClose", "Close", {0, -400}, kit::kDialogButton)->onClick.add(popup->gameObject(), [held] {
        if (held) held->ClaimPopOut();
    });
    popup->gameObject()->setActive(false);
}

}  // namespace

DailyReward* addLoginCalendar(engine::RectTransform* screen, UIClaimEffect* effect) {
    engine::RectTransform* panel = kit::fill(screen, "DailyReward");
    panel->gameObject()->setActive(false);
    kit::image(panel, {0, 0, 0, 0});
    auto* calendar = panel->gameObject()->addComponent<DailyReward>();
    calendar->dailyData = engine::Resources::load<DailyRewardData>(std::string(kDailyRewardData));
    calendar->effect = effect;
    calendar->todayColor = kTodayText;
    calendar->otherColor = kOtherText;
    // Index 0 is the open look and index 1 the later one. This must come before the addDay loop,
    // which reads index 1.
    calendar->itemSprite = {kit::solidSprite("Open day", kOpenDay), kit::solidSprite("Later day", kLaterDay)};

    engine::RectTransform* box = kit::panel(panel, {900, 1150}, palette::panel);
    box->gameObject()->setName("Calendar");
    engine::RectTransform* title = kit::rect(box, "Title", {800, 100}, {0, 510});
    kit::label(title, "DAILY REWARD", kit::text::title);
    for (int i = 0; i < DailyReward::Days; ++i) addDay(*calendar, box, i);
    engine::Handle<DailyReward> held(calendar);
    kit::button(box, std::string(kCalendarClaimButton), "Claim", {0, -510})->onClick.add(box->gameObject(), [held] {
        if (held) held->Claim();
    });

    addRewardPopUp(*calendar, screen);
    // The last step, after addRewardPopUp has set itemPopUp and scroll.
    panel->gameObject()->setActive(true);
    return calendar;
}

GetItemByTime* addTimedGift(engine::RectTransform* screen, engine::Transform* house) {
    auto* root = engine::GameObject::create("TimedGift");
    root->setActive(false);
    root->transform()->setParent(house, false);
    // Set in world space after the parenting, so the box lands at this point wherever the house
    // stands.
    root->transform()->setPosition(kGiftBoxAt);
    auto* picture = root->addComponent<engine::SpriteRenderer>();
    picture->setSprite(namedSprite("Gift", {140, 140}));
    picture->setColor(palette::accent);
    picture->setSortingOrder(4000);
    root->addComponent<engine::BoxCollider2D>()->setSize({1.4f, 1.4f});
    auto* gift = root->addComponent<GetItemByTime>();
    root->addComponent<Box>()->item = gift;
    gift->key = std::string(kGiftKey);
    gift->timer = kGiftWait;
    gift->lootBoxData = engine::Resources::load<LootboxData>(std::string(kGiftPropsData));
    gift->dressLootBoxData = engine::Resources::load<DressLootboxData>(std::string(kGiftDressData));

    // The counter floats above the box.
    engine::Canvas* canvas = engine::ui::createCanvas("Counter", engine::RenderMode::WorldSpace);
    canvas->setSortingOrder(4001);
    engine::RectTransform* counter = canvas->rectTransform();
    counter->setParent(root->transform(), false);
    counter->setAnchoredPosition3D({0, 0.95f, 0});
    counter->setLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
    counter->setSizeDelta({240, 70});
    gift->counter = kit::label(counter, "", kit::text::large, palette::ink);

    engine::RectTransform* dim = kit::fill(screen, "GiftBackground");
    gift->background = kit::image(dim, {0, 0, 0, 0});
    dim->gameObject()->setActive(false);
    engine::RectTransform* popup = kit::panel(screen, {600, 600}, palette::dialog);
    popup->gameObject()->setName("GiftPopUp");
    // Hidden by zero scale and not by setActive, so the popup object is active from the start
    // though nothing of it shows.
    popup->setLocalScale({0, 0, 0});
    gift->popUp = popup->gameObject();
    engine::RectTransform* title = kit::rect(popup, "Title", {560, 90}, {0, 240});
    kit::label(title, "GIFT", kit::text::title, palette::paper);
    engine::RectTransform* items = kit::rect(popup, "Item", {300, 300}, {0, 20});
    gift->itemParent = items;
    kit::image(kit::rect(items, "Glow", {320, 320}), {1, 0.95f, 0.6f, 0.5f})->setRaycastTarget(false);
    engine::RectTransform* preview = kit::rect(items, "Preview", {250, 250});
    gift->preview = kit::image(preview, palette::white);
    gift->preview->setRaycastTarget(false);
    preview->gameObject()->setActive(false);
    engine::Handle<GetItemByTime> held(gift);
    kit::button(popup, "GiftClose", "Close", {0, -220}, kit::kDialogButton)->onClick.add(popup->gameObject(), [held] {
        if (held) held->CloseCaseLootBox();
    });

    // This switches on only the gift's own flag. Under an inactive house, as in buildHomeScene,
    // the gift wakes when the house does.
    root->setActive(true);
    return gift;
}

void addDailyDraws(engine::RectTransform* screen, engine::Transform* house, UIClaimEffect* effect) {
    addTimedGift(screen, house);
    // The search runs only when no effect is given, and its result is passed on even if null.
    addLoginCalendar(screen, effect ? effect : engine::findObjectOfType<UIClaimEffect>(true));
}

}  // namespace scenes
