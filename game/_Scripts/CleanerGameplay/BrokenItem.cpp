/*
 * Lets the player remove one old piece of furniture. start listens on the hub and wires the button
 * found among the children, ShowButton pops it in when the phase comes, and a click runs
 * RemoveItem, a chain of tweens that ends by destroying the object and reporting progress. Once
 * removing_ is set, later clicks and phase changes do nothing.
 */
#include "_Scripts/CleanerGameplay/BrokenItem.h"

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace {
constexpr int kOldFurniturePhase = static_cast<int>(Zet::GameplayPhase::Phase_OldFuniture);
}

void BrokenItem::start() {
    hub_ = EventManager::instance();
    if (hub_) hub_->nextPhase.add(this, &BrokenItem::ShowButton);
    engine::Transform* panel = transform()->childCount() > 0 ? transform()->getChild(0) : nullptr;
    auto* canvas = panel ? panel->gameObject()->getComponent<engine::Canvas>() : nullptr;
    if (!canvas) throw engine::NullReferenceError("The old piece " + gameObject()->name() + " has no canvas as its child 0");
    canvas->setWorldCamera(engine::Camera::main());
    engine::Button* button =
        panel->childCount() > 0 ? panel->getChild(0)->gameObject()->getComponent<engine::Button>() : nullptr;
    if (!button) throw engine::NullReferenceError("The old piece " + gameObject()->name() + " has no remove button");
    removeBtn = button;
    // Has to come before the catch-up call below, which may show the button again.
    button->gameObject()->setActive(false);
    button->onClick.add(gameObject(), [this] { RemoveItem(); });
    // A level without garbage enters the old-furniture phase while it is built, before this
    // piece listens for the change.
    if (CleanManager* manager = CleanManager::instance(); manager && manager->currentPhase == kOldFurniturePhase)
        ShowButton(kOldFurniturePhase);
}

void BrokenItem::onDisable() {
    if (hub_) hub_->nextPhase.remove(this, &BrokenItem::ShowButton);
}

void BrokenItem::ShowButton(int phase) {
    if (phase != kOldFurniturePhase || !removeBtn || removing_) return;
    transform()->getChild(0)->gameObject()->setActive(true);
    engine::Transform* button = removeBtn->transform();
    button->gameObject()->setActive(true);
    button->setLocalScale({0, 0, 0});
    engine::tweens::scale(button, 1.0f, 0.25f).setEase(engine::Ease::OutBack);
}

void BrokenItem::RemoveItem() {
    if (removing_) return;
    // Set before the first tween, so a second click cannot start another chain and count progress
    // twice.
    removing_ = true;
    if (removeBtn) removeBtn->gameObject()->setActive(false);
    engine::Transform* t = transform();
    // The steps run later, when the piece may be gone; each callback checks this handle before
    // touching t.
    engine::Handle<BrokenItem> self(this);
    engine::tweens::punchScale(t, t->localScale() * 0.25f, 0.5f, 2, 1).setEase(engine::Ease::InOutSine).onComplete([self, t] {
        if (!self) return;
        engine::tweens::localMoveY(t, t->localPosition().y + 1, 0.25f);
        // Waits out the 0.25 s rise, so the fall starts from the raised height: from y = 2 the
        // piece goes up to 3, then down to about -17.
        engine::tweens::delayedCall(0.25f, [self, t] {
            if (!self) return;
            engine::tweens::localMoveY(t, t->localPosition().y - 20, 0.5f).setEase(engine::Ease::Linear).onComplete([self] {
                if (!self) return;
                engine::destroy(self->gameObject());
                // Progress counts only after the fall, about 1.25 s after the click (0.5 + 0.25 +
                // 0.5).
                if (EventManager* hub = EventManager::instance()) hub->IncreaseProgress();
            });
        }).setTarget(t);
    });
}
