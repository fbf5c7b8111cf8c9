/*
 * Hands out a level's items one tap at a time from two kinds of box, which share their entrance,
 * throw and exit. A tap reserves a row at once and a delayed call throws the item, so reserved_
 * can run ahead of itemId until the pending calls have run. In the decoration box a reward row
 * waits for the player's choice in a popup, and the chosen branch then advances both counters.
 * Once itemId reaches the row count the box stops taking touches and leaves.
 */
#include "_Scripts/CleanerGameplay/DecorationBox.h"

#include <stdexcept>

#include <fmt/format.h>

#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/System/AudioController.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {
// Items jump this far above the box when they wait for the player.
constexpr float kWaitLift = 4;
constexpr float kThrowTime = 0.25f;
}  // namespace

// Box parts.

const char* ItemBoxBase::PackFor(int count, int rows) {
    // Picks the animation by the quarter of the rows reached, multiplying instead of dividing to
    // avoid rounding. With 8 rows, counts 1 and 2 give pack1, 3 and 4 pack2, 5 and 6 pack3, and 7
    // and 8 pack4. No rows at all gives pack1.
    if (rows <= 0 || 4 * count <= rows) return "pack1";
    if (2 * count <= rows) return "pack2";
    if (4 * count <= 3 * rows) return "pack3";
    return "pack4";
}

void ItemBoxBase::onPointerClick(engine::PointerEventData&) { Tap(); }

CleanManager& ItemBoxBase::Manager() const {
    if (!cleanManager) throw engine::NullReferenceError(gameObject()->name() + " has no cleaning level");
    return *cleanManager;
}

// Checks the level record as well as the room, though it returns only the room, so callers fail
// with a named error while either is absent.
LevelModule& ItemBoxBase::Room() const {
    CleanManager& manager = Manager();
    if (!manager.curLevel || !manager.currentLevel) throw engine::NullReferenceError(gameObject()->name() + " has no level room");
    return *manager.curLevel;
}

engine::SkeletonRenderer& ItemBoxBase::Skeleton() const {
    if (!skeletonAnimation || !skeletonAnimation->animationState())
        throw engine::NullReferenceError(gameObject()->name() + " has no skeleton animation");
    return *skeletonAnimation;
}

void ItemBoxBase::Play(const char* animation, float speed) {
    engine::AnimationState* state = Skeleton().animationState();
    // The speed belongs to the whole animation state and outlasts this animation, which is why the
    // taps set it back to 1.
    state->timeScale = speed;
    state->setAnimation(0, animation, false);
}

void ItemBoxBase::start() {
    cleanManager = CleanManager::instance();
    if (!skeletonAnimation) skeletonAnimation = getComponent<engine::SkeletonRenderer>();
    engine::Transform* t = transform();
    const float h = t->position().y;
    t->setPosition(t->position() + engine::Vec3{0, 15, 0});
    engine::Handle<ItemBoxBase> self(this);
    // The smoke appears on landing, 1.75 s after the start (0.5 s delay plus 1.25 s fall), and is
    // skipped if the box has gone by then.
    engine::tweens::localMoveY(t, h, 1.25f).setDelay(0.5f).setEase(engine::Ease::InExpo).onComplete([self] {
        if (self && self->smokeEff) self->smokeEff->instantiate(self->transform());
    });
}

// Makes a copy beside the box, under the same parent, and lists it in the room's decorations,
// which the final star count goes through. An item is therefore judged even if the player never
// places it.
CleanerItem* ItemBoxBase::Throw(const engine::TemplateRef& item, engine::Vec3 scale, bool swapFootprint) {
    if (!item) throw engine::NullReferenceError(gameObject()->name() + " has no item template to hand out");
    engine::GameObject* copy = item->instantiate(transform()->position(), engine::Quat::identity(), transform()->parent());
    auto* cleaner = copy->getComponent<CleanerItem>();
    if (!cleaner) throw engine::NullReferenceError(fmt::format("The item template {} has no CleanerItem", item->name()));
    copy->transform()->setLocalScale(scale);
    // A mirrored item covers its cells the other way round: a 2 by 3 footprint becomes 3 by 2.
    if (swapFootprint) {
        engine::Vec3Int& size = cleaner->boundsInt.size;
        size = {size.y, size.x, 1};
    }
    cleaner->ItemRenderer().setSortingOrder(CleanerItem::HeldOrder);
    Room().decorations.emplace_back(cleaner);
    return cleaner;
}

// Plays the exit as a chain of punch, 1 unit up, then 20 units down, and calls done at the end.
// With a delay of 0.25 that takes about 2.25 s. Each step checks the handle before using the raw
// transform, so a box destroyed on the way ends the chain and done is not called.
void ItemBoxBase::Leave(float delay, std::function<void()> done) {
    engine::Transform* t = transform();
    engine::Handle<ItemBoxBase> self(this);
    engine::tweens::punchScale(t, {0.25f, 0.25f, 0.25f}, 0.5f, 2, 1)
        .setEase(engine::Ease::InOutSine)
        .setDelay(delay)
        .onComplete([self, t, done] {
            if (!self) return;
            if (AudioController* audio = AudioController::instance()) audio->GarbageBoxDone();
            engine::tweens::localMoveY(t, t->localPosition().y + 1, 0.25f).onComplete([self, t, done] {
                if (!self) return;
                engine::tweens::localMoveY(t, t->localPosition().y - 20, 1).setDelay(0.25f).setEase(engine::Ease::Linear).onComplete(
                    [self, done] {
                        if (self) done();
                    });
            });
        });
}

// The decoration box.

int DecorationBox::Rows() const { return static_cast<int>(Manager().currentLevel->listItems.size()); }

const ItemModeLevel& DecorationBox::Row(int index) const {
    const auto& rows = Manager().currentLevel->listItems;
    if (index < 0 || index >= static_cast<int>(rows.size()))
        throw std::out_of_range(fmt::format("The level has no decoration row {}", index));
    return rows[static_cast<std::size_t>(index)];
}

// The first tap only opens the box. Later taps reserve a plain row and schedule its throw, or open
// the offer for a reward row.
void DecorationBox::Tap() {
    if (!open) {
        Play("open", 0.5f);
        open = true;
        return;
    }
    Skeleton().animationState()->timeScale = 1;
    if (CleanCanvasManager* canvas = CleanCanvasManager::instance()) {
        canvas->cstate += 1;
        canvas->SwitchTutorialState(canvas->cstate);
    }
    // Rows are taken at the tap: hand-outs run 0.15 s later, so counting them then would let
    // quick taps pass the last row.
    if (reserved_ >= Rows()) return;
    count += 1;
    Play(PackFor(count, Manager().objectCount), 1);
    // A reward row is not reserved here; the choice made in the popup does that, so closing the
    // count early cannot skip the row.
    if (Row(reserved_).isReward) {
        PopUpRewardItem();
        return;
    }
    ++reserved_;
    invoke("Instantiate", 0.15f, [this] { Instantiate(); });
}

void DecorationBox::PopUpRewardItem() {
    if (popup) return;
    popup = true;
    Manager().PopUpRewardItem(reserved_, rwId);
}

// A row with a start position is thrown there and places itself on landing. Other items hover 4
// units above the box until the player drags them.
void DecorationBox::HandOut(const engine::TemplateRef& item, const ItemModeLevel& row, bool applyFlip) {
    const bool mirrored = applyFlip && row.flip;
    CleanerItem* thrown = Throw(item, mirrored ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1}, mirrored);
    engine::Handle<CleanerItem> held(thrown);
    if (row.haveStartPositon) {
        engine::tweens::localJump(thrown->transform(), row.startPos, 1, 1, kThrowTime).onComplete([held] {
            if (held) held->check();
        });
    } else {
        engine::tweens::jump(thrown->transform(), transform()->position() + engine::Vec3{0, kWaitLift, 0}, 1, 1, kThrowTime);
    }
}

// Throws the next row in order, whichever tap scheduled it. The index moves on only after the
// throw, and with 3 rows the third call brings it to 3 and closes the box.
void DecorationBox::Instantiate() {
    if (itemId >= Rows()) return;
    HandOut(Room().listItems.at(static_cast<std::size_t>(itemId)), Row(itemId), true);
    itemId += 1;
    if (itemId >= Rows()) Close();
}

// Hands out the plain version of a reward row. The popup flag lets one offer yield one item, and
// rwId advances here too so that the next offer points at the next reward variant.
void DecorationBox::RewardInstante() {
    if (!popup || itemId >= Rows()) return;
    HandOut(Room().listItems.at(static_cast<std::size_t>(itemId)), Row(itemId), false);
    itemId += 1;
    rwId += 1;
    ++reserved_;
    popup = false;
    if (itemId >= Rows()) Close();
}

void DecorationBox::AdsRewardInstante() {
    if (!popup || itemId >= Rows()) return;
    // The variant comes from the separate reward list by rwId, while its start position still
    // comes from the level row at itemId.
    HandOut(Room().listItemsReward.at(static_cast<std::size_t>(rwId)), Row(itemId), false);
    itemId += 1;
    rwId += 1;
    ++reserved_;
    popup = false;
    if (itemId >= Rows()) Close();
}

void DecorationBox::Close() {
    // Touch is switched off first, since the exit animation lasts a while and taps during it would
    // restart the box's animations.
    if (auto* touch = getComponent<engine::Collider2D>()) touch->setEnabled(false);
    Play("close", 0.5f);
    engine::Handle<engine::GameObject> self(gameObject());
    Leave(0.25f, [self] {
        if (self) engine::destroy(self.get());
    });
}

// The gift box.

int ModeLevelGiftBox::Rows() const { return static_cast<int>(Manager().currentLevel->giftBoxItems.size()); }

void ModeLevelGiftBox::Tap() {
    if (!open) {
        Play("open", 0.5f);
        // The flag open is not set in this branch, so taps keep asking for the popup for as long
        // as it stays false.
        Manager().OpenGiftBoxPopUp();
        return;
    }
    Skeleton().animationState()->timeScale = 1;
    if (reserved_ >= Rows()) return;
    count += 1;
    Play(PackFor(count, Rows()), 1);
    ++reserved_;
    invoke("Instantiate", 0.15f, [this] { Instantiate(); });
}

// Gift items are neither mirrored nor placed automatically; each one waits above the box for the
// player.
void ModeLevelGiftBox::Instantiate() {
    if (itemId >= Rows()) return;
    CleanerItem* thrown = Throw(Room().listItemsGiftbox.at(static_cast<std::size_t>(itemId)), {1, 1, 1}, false);
    engine::tweens::jump(thrown->transform(), transform()->position() + engine::Vec3{0, kWaitLift, 0}, 1, 1, kThrowTime);
    itemId += 1;
    if (itemId < Rows()) return;
    if (auto* touch = getComponent<engine::Collider2D>()) touch->setEnabled(false);
    Skeleton().animationState()->timeScale = 0.5f;
    engine::Handle<engine::GameObject> self(gameObject());
    // This box is hidden at the end, whereas the decoration box destroys itself.
    Leave(0.25f, [self] {
        if (self) self->setActive(false);
    });
}

void ModeLevelGiftBox::PopUpRewardItem() {
    if (popup) return;
    popup = true;
    Manager().PopUpRewardItem(itemId, rwId);
}
