/*
 * Leads the player through a fixed series of decorating steps by moving a hand from button to
 * button and locking the others. A stored "TutorialDecor" value of 1 arms it: awake then takes the
 * hub, and start locks the shop and subscribes. Hub events feed TutRoom1_Progress, whose counter
 * progress1 selects the next step, until the last one unlocks everything. Because the hand is
 * parented to the button or panel it points at, KeepHand must free it before that object is
 * destroyed. A separate second tutorial sweeps another hand across the objects under objectParent.
 */
#include "_Scripts/DecorGameplay/DecorTutorial.h"

#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/ObjectCanvas.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/UI/TabBtn.h"
#include "_Scripts/UI/TabControl.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

using engine::Prefs;

namespace {

struct DecorTutorialStatics {
    engine::Handle<DecorTutorial> instance;
};

DecorTutorialStatics& statics() { return engine::Engine::current().perRun<DecorTutorialStatics>(); }

void setInteractable(engine::Button* button, bool on) {
    if (button) button->setInteractable(on);
}

// The option panel of a prop object, or null.
ObjectCanvas* panelOf(engine::GameObject* object) {
    // Each link may be absent: the object, its Props, the canvas or the ObjectCanvas on it.
    // Callers must expect null.
    Props* prop = object ? object->getComponent<Props>() : nullptr;
    return prop && prop->canvas ? prop->canvas->getComponent<ObjectCanvas>() : nullptr;
}

ObjectCanvas* currentPanel() {
    DecorManager* controller = DecorManager::instance();
    return controller ? panelOf(controller->currentObject.get()) : nullptr;
}

engine::Transform* transformOf(const engine::Handle<engine::Button>& button) { return button ? button->transform() : nullptr; }

}  // namespace

DecorTutorial* DecorTutorial::instance() { return statics().instance.get(); }

void DecorTutorial::awake() {
    // The newest tutorial takes the place of an earlier one.
    statics().instance = this;
    if (!Prefs::hasKey("click")) Prefs::setInt("click", 0);
    // The hand may stand on the option panel of the prop being cleared, and a destroyed object takes
    // its children at once: this listener comes before the controller's, which destroys the prop.
    // The subscription is made here, at creation, because the controller subscribes at its start.
    if (Prefs::getInt("TutorialDecor") == 1) {
        // The hub is stored only when the walk-through is armed, so otherwise onDestroy has
        // nothing to undo.
        hub_ = EventManager::instance();
        if (hub_) hub_->clear.add(this, &DecorTutorial::KeepHand);
    }
}

void DecorTutorial::KeepHand() {
    DecorManager* controller = DecorManager::instance();
    if (!hand1 || !controller || !controller->currentObject) return;
    // Climbs from the hand through its ancestors; the hand is moved only if the prop about to go
    // is one of them.
    for (engine::Transform* t = hand1->parent(); t; t = t->parent())
        if (t == controller->currentObject->transform()) {
            hand1->setParent(tut1 ? tut1->transform() : nullptr, true);
            return;
        }
}

void DecorTutorial::start() {
    if (Prefs::getInt("TutorialDecor") != 1) return;
    // The flag is used up at the start, so the walk-through does not run again until something
    // sets it anew.
    Prefs::deleteKey("TutorialDecor");
    // Must precede the steps: it finds defaultProps, tested below, and locks the buttons that the
    // steps unlock one by one.
    TutorialRoom_1Setup();
    if (tut1) tut1->setActive(true);
    if (hub_) {
        hub_->drop.add(this, &DecorTutorial::Drop);
        hub_->clear.add(this, &DecorTutorial::TutRoom1_Progress);
        hub_->place.add(this, &DecorTutorial::TutRoom1_Progress);
        hub_->rotate.add(this, &DecorTutorial::TutRoom1_Progress);
        hub_->tabClick.add(this, &DecorTutorial::Tab);
        hub_->itemBtnClick.add(this, &DecorTutorial::ItemButton);
    }
    if (!defaultProps) {
        // No placed prop to take away: the walk-through begins at choosing the bed.
        engine::Log::warning("The decoration walk-through found no placed prop; it starts at the bed");
        // Skips step 0, so the call below runs step 1 and leaves the counter at 2.
        progress1 = 1;
        TutRoom1_Progress();
    }
}

void DecorTutorial::onDestroy() {
    // The hand's move loops without end, so it has to be stopped here.
    hand2Move_.kill();
    if (!hub_) return;
    hub_->clear.remove(this, &DecorTutorial::KeepHand);
    hub_->drop.remove(this, &DecorTutorial::Drop);
    hub_->clear.remove(this, &DecorTutorial::TutRoom1_Progress);
    hub_->place.remove(this, &DecorTutorial::TutRoom1_Progress);
    hub_->rotate.remove(this, &DecorTutorial::TutRoom1_Progress);
    hub_->tabClick.remove(this, &DecorTutorial::Tab);
    hub_->itemBtnClick.remove(this, &DecorTutorial::ItemButton);
}

void DecorTutorial::Drop() {
    // Drops count only for the first step; later ones, while a prop is being placed, must not
    // advance the series.
    if (progress1 == 0) TutRoom1_Progress();
}

// The class is ignored: the counter alone decides what a tab click leads to. ItemButton works the
// same way.
void DecorTutorial::Tab(Zet::PropClass) { TutRoom1_Progress(); }

void DecorTutorial::ItemButton(Zet::PropClass, int) { TutRoom1_Progress(); }

engine::Button* DecorTutorial::TabButton(int index) const {
    // A wrong index or a missing tab control gives null, which the callers accept.
    if (!tabControl || index < 0 || index >= static_cast<int>(tabControl->tabs.size())) return nullptr;
    const auto& t = tabControl->tabs[static_cast<std::size_t>(index)];
    return t ? t->btn.get() : nullptr;
}

void DecorTutorial::HandOn(engine::Transform* parent, float scale, engine::Transform* target) {
    if (!hand1) return;
    hand1->setParent(parent, true);
    // The scale is local, so it is set after the new parent is in place. Without a target the
    // position is not touched.
    hand1->setLocalScale({scale, scale, scale});
    if (target) hand1->setPosition(target->position());
}

void DecorTutorial::HandOnTab(int index) {
    engine::Button* button = TabButton(index);
    setInteractable(button, true);
    HandOn(button ? button->transform() : nullptr, 1, button ? button->transform() : nullptr);
}

void DecorTutorial::HandOnFirstItem() {
    DecorCanvas* shop = DecorCanvas::instance();
    // The pool reuses its buttons, so the front one shows entry 0 of whichever tab is open.
    engine::Button* item = shop && !shop->itemBtn.empty() ? shop->itemBtn.front().get() : nullptr;
    setInteractable(item, true);
    HandOn(item ? item->transform() : nullptr, 1, item ? item->transform() : nullptr);
}

void DecorTutorial::TutRoom1_Progress() {
    // The counter moves on even when a step finds no panel and breaks off. From 0, the events run:
    // drop puts the hand on clear (0), clear on the bed tab (1), the tab click on the first item
    // (2), the item click on place (3), place on the table tab (4), the next tab and item clicks
    // on the first item (5) and rotate (6), and rotate finishes (7). Later events reach the
    // default case and do nothing.
    const int s = progress1++;
    switch (s) {
    case 0: {
        // The prop found at setup comes first; the currently selected one is the fallback.
        ObjectCanvas* panel = panelOf(defaultProps.get());
        if (!panel) panel = currentPanel();
        if (!panel) break;
        HandOn(panel->transform(), PanelHandScale, transformOf(panel->clear));
        // With rotate and place locked, clear is the panel button left for the player.
        setInteractable(panel->rotate.get(), false);
        setInteractable(panel->place.get(), false);
        break;
    }
    case 1:
        HandOnTab(BedTab);
        break;
    case 2:
    case 5:
        HandOnFirstItem();
        break;
    case 3:
    case 6: {
        ObjectCanvas* panel = currentPanel();
        if (!panel) break;
        HandOn(panel->transform(), PanelHandScale, transformOf(s == 3 ? panel->place : panel->rotate));
        // A placeable prop's place button destroys the panel, with the hand on it, before the
        // hub hears of it: the hand steps off first.
        if (s == 3 && panel->place) {
            engine::Button* place = panel->place.get();
            // Listeners run in the order they were added, so Place is taken off and put back
            // behind KeepHand.
            place->onClick.remove(panel, &ObjectCanvas::Place);
            place->onClick.add(this, &DecorTutorial::KeepHand);
            place->onClick.add(panel, &ObjectCanvas::Place);
        }
        if (s == 3 && hand1) hand1->setSizeDelta({2, 2});
        // Clearing the prop now would raise an event that the counter takes for the expected one.
        setInteractable(panel->clear.get(), false);
        break;
    }
    case 4:
        if (tab) tab->setAnchoredPosition(tab->anchoredPosition() - engine::Vec2{200, 0});
        if (hand1)
            if (auto* graphic = hand1->gameObject()->getComponentInChildren<engine::SkeletonGraphic>(true))
                graphic->setEnabled(true);
        HandOnTab(TableTab);
        break;
    case 7:
        setInteractable(btn_Save.get(), true);
        if (hand1) hand1->gameObject()->setActive(false);
        Tutorial_1_Done();
        break;
    default:
        break;
    }
}

void DecorTutorial::SetShopInteractable(bool on) {
    if (tabControl)
        for (const auto& t : tabControl->tabs)
            if (t) setInteractable(t->btn.get(), on);
    if (DecorCanvas* shop = DecorCanvas::instance())
        for (const auto& b : shop->itemBtn) setInteractable(b.get(), on);
}

void DecorTutorial::TutorialRoom_1Setup() {
    DecorManager* controller = DecorManager::instance();
    // Null when the room has no listed object; start then begins at the bed.
    defaultProps = controller && !controller->listObjects.empty() ? controller->listObjects.front() : nullptr;
    SetShopInteractable(false);
    setInteractable(btn_Save.get(), false);
    setInteractable(home.get(), false);
}

void DecorTutorial::Tutorial_1_Done() {
    setInteractable(btn_Save.get(), true);
    setInteractable(home.get(), true);
    // Undoes the setup's lock on all tabs and item buttons, not just those the steps opened.
    SetShopInteractable(true);
    Prefs::setInt("Tutorial", Prefs::getInt("Tutorial") + 1);
}

void DecorTutorial::Tutorial_2_Setup() {
    if (objectParent) objectParent->setActive(true);
    setInteractable(btn_Save.get(), false);
    setInteractable(home.get(), false);
    if (DecorCanvas* shop = DecorCanvas::instance()) {
        for (const auto& b : shop->tabBtn) setInteractable(b.get(), false);
        for (const auto& b : shop->itemBtn) setInteractable(b.get(), false);
    }
    // An empty parent has no first or last child to sweep between.
    if (!hand2 || !objectParent || objectParent->transform()->childCount() == 0) return;
    engine::Transform* parent = objectParent->transform();
    // The sweep starts one unit off the first child on each axis: a child at (4, 3, 0) gives (3,
    // 2, -1).
    const engine::Vec3 from = parent->getChild(0)->position() - engine::Vec3{1, 1, 1};
    const engine::Vec3 to = parent->getChild(parent->childCount() - 1)->position();
    hand2->gameObject()->setActive(true);
    hand2->setPosition(from);
    // Stops an earlier sweep, so a second call does not leave two tweens pulling at the same hand.
    hand2Move_.kill();
    hand2Move_ = engine::tweens::move(hand2.get(), to, 1).setLoops(-1, engine::LoopType::Restart);
}

void DecorTutorial::DisableHand2Tutorial() {
    // Only hides the hand. The sweep is not killed, so EnableHand2Tutorial merely shows it again.
    if (hand2) hand2->gameObject()->setActive(false);
}

void DecorTutorial::EnableHand2Tutorial() {
    if (hand2) hand2->gameObject()->setActive(true);
}
