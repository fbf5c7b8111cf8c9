/*
 * Takes one box of the clean phase from its drop to its removal. onEnable parks it 20 units above
 * its resting place, start brings it down and opens it, and AddProgress counts pieces until the
 * count equals Capacity. That match starts a series of timed steps that closes the box, destroys
 * it and raises one unit of progress on the event hub. The same count also picks the packing
 * animation.
 */
#include "_Scripts/CleanerGameplay/CardboardBox.h"

#include <fmt/format.h>

#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

int CardboardBox::Capacity() const { return progress < 1 ? 1 : progress; }

engine::SkeletonRenderer& CardboardBox::Skeleton() {
    // The component is looked up on first use and then kept. A box without one throws here, so
    // callers use the reference unchecked.
    if (!skeletonAnimation) skeletonAnimation = getComponent<engine::SkeletonRenderer>();
    if (!skeletonAnimation) throw engine::NullReferenceError("The garbage box " + gameObject()->name() + " has no skeleton");
    return *skeletonAnimation;
}

void CardboardBox::Play(const char* animation) {
    engine::AnimationState* state = Skeleton().animationState();
    if (!state) throw engine::NullReferenceError("The garbage box " + gameObject()->name() + " has no skeleton data");
    state->setAnimation(0, animation, false);
}

void CardboardBox::onEnable() {
    startPos = transform()->localPosition();
    transform()->setLocalPosition(startPos + engine::Vec3{0, 20, 0});
    curProgress = 0;
    Skeleton().setSortingOrder(15);
}

void CardboardBox::start() {
    // A box that never fills would keep the clean phase from ending.
    if (progress < 1)
        engine::Log::error(fmt::format("The garbage box {} holds {} pieces; it takes 1", gameObject()->name(), progress));
    engine::Handle<CardboardBox> self(this);
    engine::tweens::localMoveY(transform(), startPos.y, 1).setDelay(1).setEase(engine::Ease::InExpo).onComplete([self] {
        if (!self) return;
        self->Play("open");
        self->Skeleton().setSortingOrder(0);
    });
}

void CardboardBox::AddProgress() {
    curProgress += 1;
    BoxProgressCheck();
    // With a capacity of 3 the pieces give 0.33, 0.67 and 1, so pack1, pack2 and pack3 play in
    // turn; a capacity of 1 goes straight to pack3.
    const float f = static_cast<float>(curProgress) / static_cast<float>(Capacity());
    Play(f < 0.35f ? "pack1" : f < 0.7f ? "pack2" : "pack3");
}

void CardboardBox::BoxProgressCheck() {
    // Equality makes the closing run once: a piece that lands after the box is full takes the
    // count past the capacity and starts nothing.
    if (curProgress != Capacity()) return;
    engine::Transform* t = transform();
    engine::Handle<CardboardBox> self(this);
    engine::tweens::punchScale(t, {0.25f, 0.25f, 0.25f}, 0.5f, 2, 1)
        .setEase(engine::Ease::InOutSine)
        .setDelay(0.25f)
        .onComplete([self, t] {
            if (!self) return;
            self->Play("close");
            if (AudioController* audio = AudioController::instance()) audio->GarbageBoxDone();
            // The lift waits 0.5 s and takes 0.25 s, so it ends at about the moment the 0.75 s
            // call below fires.
            engine::tweens::localMoveY(t, t->localPosition().y + 1, 0.25f).setDelay(0.5f);
            // The fall starts from wherever the lift has brought the box by then.
            engine::tweens::delayedCall(0.75f, [self, t] {
                if (!self) return;
                engine::tweens::localMoveY(t, t->localPosition().y - 20, 1).setEase(engine::Ease::Linear).onComplete([self] {
                    if (!self) return;
                    engine::destroy(self->gameObject());
                    if (EventManager* hub = EventManager::instance()) hub->IncreaseProgress();
                });
            }).setTarget(t);
        });
}
