/*
 * Assembles the reward reels and the gem claim effect from code. Both reel builders create an
 * inactive panel with makeReel, let buildCommon fill in the shared parts, and then add the data
 * and flags of their own form. The panel is still inactive when it is returned, so the caller
 * decides when the reel starts. The prop cell and the gem icon are templates registered on first
 * use and found by name afterwards.
 */
#include "scenes/reward_reel_templates.h"

#include <string>

#include "_Scriptable/LootboxData.h"
#include "_Scripts/UI/Lootbox.h"
#include "_Scripts/UI/LootboxDress.h"
#include "_Scripts/UI/UIClaimEffect.h"
#include "engine/core/template.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/layout.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

// The chest is a resource path to load, while the two names after it are keys under which this
// code registers its own templates.
constexpr const char* kChest = "Skeletons/chest";
constexpr const char* kGemIcon = "UI/ClaimGem";
constexpr const char* kPropCell = "UI/LootboxCell";
// One cell of the strip and the gap after it; the spin's glide (15000 to 25000 px/s at the scroll
// view's deceleration) stays well inside the 50 cells.
constexpr engine::Vec2 kCell{250, 250};
constexpr float kSpacing = 50;
// A cell and its gap take 300 units, so the strip shows a little over three cells at a time.
constexpr engine::Vec2 kStrip{1000, 320};

engine::Button* plainButton(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 at) {
    engine::RectTransform* area = kit::rect(parent, name, kit::kDialogButton.size, at);
    kit::image(area, kit::palette::action);
    kit::label(area, text, kit::kDialogButton.textSize, kit::palette::paper);
    // The reel plays its own click.
    return kit::silentButton(*area->gameObject());
}

// Hides the rectangle by its own flag, so it stays hidden when the panel above it is shown, until
// something activates it directly.
engine::RectTransform* hiddenRect(engine::Transform* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at) {
    engine::RectTransform* r = kit::rect(parent, name, size, at);
    r->gameObject()->setActive(false);
    return r;
}

// A prop cell: a card whose child 0 shows the prop.
void buildPropCell(engine::GameObject& root) {
    auto* card = root.addComponent<engine::RectTransform>();
    card->setSizeDelta(kCell);
    // Neither image of the cell takes raycasts, so touches pass through to what lies behind it.
    kit::image(card, kit::palette::paper)->setRaycastTarget(false);
    engine::RectTransform* picture = kit::rect(card, "Picture", kCell);
    kit::image(picture, kit::palette::white)->setRaycastTarget(false);
}

// Finds the template or makes it on the first call. Later reels get the same one, and the registry
// never receives a second entry from here.
engine::TemplateRef propCell() {
    if (auto found = engine::Template::find(kPropCell)) return found;
    auto made = std::make_shared<engine::Template>(kPropCell, buildPropCell);
    engine::Template::add(made);
    return made;
}

// The parts both reels share; the reel component is added to `root` by the caller first. The strip's
// lead cell is made from `leadCell` when given.
void buildCommon(RewardReel& reel, engine::RectTransform* root, bool withNoThanks, const engine::TemplateRef& leadCell = nullptr) {
    kit::image(root, kit::palette::shade);

    engine::RectTransform* title = kit::rect(root, "Title", {800, 120}, {0, 620});
    kit::label(title, "REWARD", kit::text::title, kit::palette::paper);
    reel.title = title;

    engine::RectTransform* boxParent = kit::rect(root, "BoxParent", {500, 500}, {0, 150});
    reel.boxParent = boxParent;
    engine::RectTransform* boxRect = kit::rect(boxParent, "Box", {400, 400});
    auto* box = boxRect->gameObject()->addComponent<engine::SkeletonGraphic>();
    box->startingAnimation = "Idle";
    box->setSkeletonData(engine::SkeletonData::load(kChest));
    reel.box = box;

    reel.btn_Open = plainButton(root, "BtnOpen", "OPEN", {0, -350});
    // Without the button, reel.nothank keeps the value it was constructed with.
    if (withNoThanks) reel.nothank = plainButton(root, "NoThanks", "NO, THANKS", {0, -520});

    engine::RectTransform* decor = hiddenRect(root, "DecorPos", kCell, {0, -150});
    // The glow is hidden separately from its parent, so showing DecorPos alone does not reveal it.
    hiddenRect(decor, "Glow", {320, 320}, {});
    reel.decorPos = decor;
    reel.dressPos = hiddenRect(root, "DressPos", kCell, {0, -150});

    // The strip: the snap point is the viewport's middle, where the content's lead cell starts.
    engine::RectTransform* viewport = kit::rect(root, "Scroller", kStrip, {0, 150});
    kit::image(viewport, kit::palette::panel);
    auto* scroll = kit::scrollList(viewport, kit::Axis::Horizontal);
    scroll->setMovementType(engine::ScrollRect::MovementType::Unrestricted);
    engine::RectTransform* content = scroll->content();
    // Both anchors at the centre and a pivot on the left edge put the content's left edge on the
    // viewport's middle at position 0. Scrolling is therefore measured from the snap point.
    content->setAnchorMin({0.5f, 0.5f});
    content->setAnchorMax({0.5f, 0.5f});
    content->setPivot({0, 0.5f});
    content->setSizeDelta({kCell.x, kCell.y});
    content->setAnchoredPosition({0, 0});
    auto* row = content->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(kSpacing);
    // A left padding of -125 shifts the lead cell back by half its width, so it is centred on the
    // snap point. With 250 wide cells and gaps of 50, the following centres lie at 300, 600 and so
    // on.
    row->setPadding({static_cast<int>(-kCell.x / 2), 0, 0, 0});
    reel.contentPanel = content;
    reel.hlg = row;
    engine::RectTransform* lead = nullptr;
    // A lead made from the template has the same card and picture as the other prop cells.
    // Otherwise it is an empty rectangle that only takes up a cell's room.
    if (leadCell) {
        lead = leadCell->instantiate(content)->getComponent<engine::RectTransform>();
        lead->gameObject()->setName("Lead");
    } else {
        lead = kit::rect(content, "Lead", kCell);
    }
    reel.sample = lead;
    // The strip occupies the same spot as the box, both centred at y 150, so it starts hidden and
    // leaves the box in view.
    viewport->gameObject()->setActive(false);
    reel.scroller = scroll;
}

// Creates the panel and returns its reel component, passing the object itself back through
// `object`. The object is switched off before the component is added: showing a reel starts its
// entrance, which must not happen before the builder has filled in its fields.
template <class Reel>
Reel* makeReel(engine::Transform* parent, const char* name, engine::GameObject*& object) {
    object = engine::GameObject::create(name);
    object->setActive(false);
    object->transform()->setParent(parent, false);
    kit::stretch(object->addComponent<engine::RectTransform>());
    return object->addComponent<Reel>();
}

}  // namespace

LootboxDress* buildDressReel(engine::Transform* parent, std::shared_ptr<DressLootboxData> data) {
    engine::GameObject* object = nullptr;
    auto* reel = makeReel<LootboxDress>(parent, "LootboxDress", object);
    buildCommon(*reel, object->getComponent<engine::RectTransform>(), false);
    // The caller's data wins; the sample candidates are loaded only when none was given.
    reel->lootBoxData = data ? std::move(data) : engine::Resources::load<DressLootboxData>(kDressLootboxData);
    return reel;
}

// The form decides three things. Free has no refusal button and neither flag, Ad has the button
// and isReward, and RoomSort has the button and isRoomSort. All three use the same cell template,
// both for the lead and for reel->cell.
Lootbox* buildPropReel(engine::Transform* parent, PropReelForm form, std::shared_ptr<LootboxData> data) {
    engine::GameObject* object = nullptr;
    const char* name = form == PropReelForm::Ad ? "AdsLootbox" : form == PropReelForm::RoomSort ? "LootboxRoomSort" : "Lootbox";
    auto* reel = makeReel<Lootbox>(parent, name, object);
    const engine::TemplateRef cell = propCell();
    auto* root = object->getComponent<engine::RectTransform>();
    buildCommon(*reel, root, form != PropReelForm::Free, cell);
    reel->cell = cell;
    reel->isRoomSort = form == PropReelForm::RoomSort;
    reel->isReward = form == PropReelForm::Ad;
    // Placed over the box's position and hidden, with no sprite set here.
    engine::RectTransform* review = hiddenRect(root, "Review", kCell, {0, 150});
    engine::Image* picture = kit::image(review, kit::palette::white);
    picture->setRaycastTarget(false);
    reel->review = picture;
    // Free and Ad share one set of sample candidates; only RoomSort has its own.
    if (!data) data = engine::Resources::load<LootboxData>(form == PropReelForm::RoomSort ? kLootboxDataRoomSort : kLootboxData);
    reel->lootBoxData = std::move(data);
    return reel;
}

UIClaimEffect* addClaimEffect(engine::Transform* canvas, engine::Transform* gemTarget) {
    // The icon template is registered once, so adding the effect to another canvas reuses it.
    if (!engine::Template::find(kGemIcon))
        engine::Template::add(std::make_shared<engine::Template>(kGemIcon, [](engine::GameObject& root) {
            root.addComponent<engine::RectTransform>()->setSizeDelta(kit::size::icon);
            kit::image(root.getComponent<engine::RectTransform>(), kit::palette::gold)->setRaycastTarget(false);
        }));
    engine::RectTransform* area = kit::fill(canvas, "UIClaimEffect");
    auto* effect = area->gameObject()->addComponent<UIClaimEffect>();
    UIClaimEffect::Effect gems;
    gems.icon = engine::Template::find(kGemIcon);
    gems.endPos = gemTarget;
    gems.numOfEffect = 10;
    gems.delayTimeSpawn = 0.05f;
    gems.randomSpawn = 150;
    // Both fields receive their own copy of `gems`, so its settings must be complete by this
    // point; changing one copy later leaves the other as it was.
    effect->startEffect = {gems};
    effect->gemClaimEffect = gems;
    return effect;
}

}  // namespace scenes
