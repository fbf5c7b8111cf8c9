/*
 * Drives a reel from the closed box to the hand-over of its prize. A click on the open button
 * reaches open(), directly or through a watched ad; half a second later DelayScroll throws the
 * strip and sets opened, which lets update run ScrollSnap each frame. Once the strip has slowed
 * and landed, opened is cleared and FocusBox gets the cell. The reveal helper animates a prize and
 * schedules RewardCheck, which stores a settings key and then hides the reel, raises an event, or
 * both.
 */
#include "_Scripts/UI/RewardReel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/System/AudioController.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {

constexpr const char* kCurrentLevel = "currentLevel";
constexpr float kEntrance = 0.75f;

// Scales from 0 to 1 with the entrance curve after a delay.
engine::Tween popIn(engine::Transform* t, float delay) {
    // Zeroed at once rather than by the tween, so the object stays invisible during the delay.
    t->setLocalScale({0, 0, 0});
    return engine::tweens::scale(t, 1.0f, kEntrance).setEase(engine::Ease::OutBack).setDelay(delay);
}

void pulse(engine::Transform* t, float to, float half, engine::Ease ease = engine::Ease::OutQuad) {
    // Loops without end, swinging between the scale at the start and the given one.
    engine::tweens::scale(t, to, half).setEase(ease).setLoops(-1, engine::LoopType::Yoyo);
}

void clickSound(int effect = -1) {
    if (auto* audio = AudioController::instance()) {
        audio->Click();
        if (effect >= 0) audio->GameFX(effect);
    }
}

}  // namespace

// The costume test comes first, so roomSort has no effect on a costume reel. A free prop reel on
// level 0 ends the level, on level 3 it leads to the ad reel, and with reward set it ends the
// level on either.
RewardReel::HandOver RewardReel::HandOverFor(bool costume, bool roomSort, bool reward, int currentLevel) {
    if (costume) return {currentLevel == 1 ? Step::EndLevel : Step::OpenAdsReel, "lootedProp"};
    if (roomSort) return {Step::Hide, "looted"};
    return {currentLevel == 0 || reward ? Step::EndLevel : Step::OpenAdsReel, "looted"};
}

int RewardReel::SnapCell(float contentX, float cellWidth) {
    // Written as a negated test so that a NaN width is caught along with zero and negative ones.
    if (!(cellWidth > 0)) return 1;
    // With cells 200 wide, x = -1100 gives 5.5 and so cell 6, while x = 100 gives -0.5 and is
    // clamped up to cell 1.
    const float cell = std::nearbyint(-contentX / cellWidth);
    return static_cast<int>(std::clamp(cell, 1.0f, static_cast<float>(SlotCount)));
}

void RewardReel::awake() {
    popIn(title.operator->(), 0.75f);
    popIn(boxParent.operator->(), 1.0f);
    engine::Transform* open = btn_Open->transform();
    // Pulsing waits for the entrance to finish, 1.25 + 0.75 = 2 s in, because both tweens drive
    // the same scale.
    popIn(open, 1.25f).onComplete([open] { pulse(open, 1.15f, 0.75f); });
    if (auto* skip = nothank.get()) popIn(skip->transform(), 5.0f);
}

void RewardReel::onEnable() { Init(); }

void RewardReel::start() {
    btn_Open->onClick.add(this, &RewardReel::CaseOpen);
    if (auto* skip = nothank.get()) skip->onClick.add(this, &RewardReel::NothankClick);
    isSnapped = false;
}

void RewardReel::update() {
    if (opened) ScrollSnap();
}

void RewardReel::clearStrip() {
    engine::RectTransform* content = contentPanel.operator->();
    // Runs from the last child down, so a removal does not shift the indices still to be visited.
    for (int i = content->childCount() - 1; i >= 1; --i) engine::destroyImmediate(content->getChild(i)->gameObject());
}

void RewardReel::showClosed() {
    box->gameObject()->setActive(true);
    scroller->gameObject()->setActive(false);
    if (auto* t = decorPos.get()) t->gameObject()->setActive(false);
    if (auto* t = dressPos.get()) t->gameObject()->setActive(false);
}

void RewardReel::CaseOpen() {
    clickSound(1);
    if (!isReward) {
        open();
        return;
    }
    // The ad's answer can come after the reel is gone, so the callback holds a handle and tests it
    // instead of using this.
    engine::Handle<RewardReel> self(this);
    Game::AdsHelper::ShowRewarded(
        [self](bool watched) {
            // An unwatched ad changes nothing: the open button stays and can be clicked again.
            if (!watched || !self) return;
            if (auto* skip = self->nothank.get()) skip->gameObject()->setActive(false);
            self->open();
        },
        adPlacement());
}

void RewardReel::open() {
    btn_Open->gameObject()->setActive(false);
    // A box without its skeleton data still opens: the strip spins without the clip.
    if (auto* state = box->animationState())
        state->setAnimation(0, "Open", false);
    else
        engine::Log::error(fmt::format("{}: the box {} has no skeleton to play \"Open\"", gameObject()->name(), box->gameObject()->name()));
    // Leaves the \"Open\" clip half a second to play before the strip appears.
    invoke("DelayScroll", 0.5f, [this] { DelayScroll(); });
}

void RewardReel::DelayScroll() {
    scroller->gameObject()->setActive(true);
    opened = true;
    // A negative speed moves the content left, so its x falls and the cell number from SnapCell
    // rises. It is far above SnapSpeed, which makes ScrollSnap reset its snap state before it can
    // land.
    scroller->setVelocity({static_cast<float>(engine::Random::range(-25000, -15000)), 0});
}

float RewardReel::snapForce() {
    if (snapingForce > 0) return snapingForce;
    if (!warnedSnapForce_) {
        engine::Log::error(fmt::format("{}: snapingForce {} is not above 0; snapping with {} instead", gameObject()->name(),
                                       snapingForce, FallbackSnapForce));
        warnedSnapForce_ = true;
    }
    return FallbackSnapForce;
}

void RewardReel::ScrollSnap() {
    engine::RectTransform* content = contentPanel.operator->();
    // The distance from one cell to the next includes the layout's spacing; without it the error
    // would add up along the strip.
    const float w = sample->rect().width + hlg->spacing();
    engine::Vec2 at = content->anchoredPosition();
    curItem = SnapCell(at.x, w);
    const float speed = scroller->velocity().length();
    if (speed < SnapSpeed && !isSnapped) {
        // Stops the remaining scroll speed, so that from here on only the snap step moves the
        // content.
        scroller->setVelocity({0, 0});
        // The step itself grows each frame, so the strip accelerates into place: with a force of
        // 2000 and frames of 0.02 s it may move 40, then 80, then 120 pixels.
        snapSpd += snapForce() * engine::Time::deltaTime();
        const float target = -w * static_cast<float>(curItem);
        at.x = engine::math::moveTowards(at.x, target, snapSpd);
        content->setAnchoredPosition(at);
        // The exact comparison relies on moveTowards returning the target itself once the step
        // covers the remaining distance.
        if (at.x == target) {
            isSnapped = true;
            // Cleared before FocusBox is called; update then no longer calls ScrollSnap, so one
            // spin awards one cell.
            opened = false;
            FocusBox(curItem);
        }
    }
    // A fast strip rearms the snap, which is what allows a later spin to land again and start from
    // a small step.
    if (speed > SnapSpeed) {
        isSnapped = false;
        snapSpd = 0;
    }
}

void RewardReel::reveal(engine::Transform* item, engine::RectTransform* target, float handOverDelay) {
    item->gameObject()->setActive(true);
    engine::Transform* strip = scroller->transform();
    // Only y goes to 0, so the strip folds into a horizontal line, and it is done at 0.5 s, just
    // when the item begins to grow.
    const engine::Vec3 flat{strip->localScale().x, 0, strip->localScale().z};
    engine::tweens::scale(strip, flat, 0.35f).setDelay(0.15f).onComplete([strip] { strip->gameObject()->setActive(false); });

    // The steps below are seconds apart and either object may be destroyed in between, so each
    // callback tests both handles first.
    engine::Handle<engine::Transform> itemHandle(item);
    engine::Handle<engine::RectTransform> targetHandle(target);
    engine::tweens::scale(item, 1.75f, 1.0f).setDelay(0.5f).setEase(engine::Ease::InSine).onComplete([itemHandle, targetHandle] {
        if (!itemHandle || !targetHandle) return;
        engine::Transform* spot = targetHandle.get();
        spot->setLocalScale({0, 0, 0});
        spot->gameObject()->setActive(true);
        engine::tweens::scale(spot, 0.75f, 0.5f).setEase(engine::Ease::OutBack);
        // Counted from the call to reveal, the item is full size at 1.5 s, jumps at 2.5 s, lands
        // at 3.0 s and shrinks from 3.5 s to 4.5 s.
        engine::tweens::jump(itemHandle.get(), spot->position(), 5, 1, 0.5f).setDelay(1.0f).onComplete([itemHandle, targetHandle] {
            if (!itemHandle || !targetHandle) return;
            engine::Transform* glowAt = targetHandle.get();
            if (glowAt->childCount() > 0) glowAt->getChild(0)->gameObject()->setActive(true);
            pulse(glowAt, 0.85f, 0.5f, engine::Ease::OutSine);
            engine::tweens::scale(itemHandle.get(), 0.0f, 1.0f).setDelay(0.5f);
        });
    });
    // This timer runs independently of the tweens above, so handOverDelay has to be chosen to
    // match their length.
    invoke("RewardCheck", handOverDelay, [this] { RewardCheck(); });
}

void RewardReel::RewardCheck() {
    const HandOver next = HandOverFor(isCostume(), roomSort(), isReward, engine::Prefs::getInt(kCurrentLevel));
    // Stored before the step is carried out, so listeners of the events below already find the key
    // set.
    engine::Prefs::setInt(next.key, 1);
    switch (next.step) {
        case Step::Hide:
            gameObject()->setActive(false);
            break;
        case Step::EndLevel:
            onWin.raise();
            break;
        case Step::OpenAdsReel:
            // Raised while this reel is still active; it hides only after the listeners have run.
            onOpenAdsLootBox.raise();
            gameObject()->setActive(false);
            break;
    }
}

void RewardReel::NothankClick() {
    clickSound();
    // Declining writes no settings key, unlike RewardCheck.
    if (roomSort())
        gameObject()->setActive(false);
    else
        onWin.raise();
}
