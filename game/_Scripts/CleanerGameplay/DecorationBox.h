#pragma once
// The decor phase's boxes: the decoration box hands out the level's decoration items one per tap
// (reward rows wait on the offer) and the gift box, opened by its rewarded ad, hands out the gift
// items. Both drop in, play their fill animations and leave after their last row.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/input/pointer.h"

namespace engine {
class Collider2D;
class SkeletonRenderer;
}  // namespace engine
class CleanManager;
class CleanerItem;
class LevelModule;
struct ItemModeLevel;

// The fields and the motions both boxes share.
class ItemBoxBase : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Handle<CleanManager> cleanManager;
    // Next row to hand out.
    int itemId = 0;
    // Next reward variant.
    int rwId = 0;
    engine::Handle<engine::SkeletonRenderer> skeletonAnimation;
    engine::TemplateRef smokeEff;
    // Taps that produced or offered an item.
    int count = 0;
    bool open = false;
    // A reward offer is showing.
    bool popup = false;

    // "pack1" to "pack4" for count / rows up to a quarter, a half, three quarters, the rest.
    static const char* PackFor(int count, int rows);

    void onPointerClick(engine::PointerEventData& e) override;

protected:
    void start() override;
    virtual void Tap() = 0;
    // The room and its parts; throws when a designer piece is missing.
    LevelModule& Room() const;
    CleanManager& Manager() const;
    engine::SkeletonRenderer& Skeleton() const;
    void Play(const char* animation, float speed);
    // A copy of the item template at the box, child of the box's parent, sorted above the room
    // and handed to the room's decorations.
    CleanerItem* Throw(const engine::TemplateRef& item, engine::Vec3 scale, bool swapFootprint);
    // The punch, the lift and the fall after the last row; `done` runs at the end.
    void Leave(float delay, std::function<void()> done);
    // Rows handed out are counted at the tap, so quick taps never pass the last row.
    int reserved_ = 0;
};

class DecorationBox : public ItemBoxBase {
public:
    // Offers the reward row at itemId.
    void PopUpRewardItem();
    // Hands out the plain row at itemId (by name 0.15 s after a tap).
    void Instantiate();
    // The reward offer declined, or taken after the ad.
    void RewardInstante();
    void AdsRewardInstante();

protected:
    void Tap() override;

private:
    int Rows() const;
    const ItemModeLevel& Row(int index) const;
    void HandOut(const engine::TemplateRef& item, const ItemModeLevel& row, bool applyFlip);
    void Close();
};

class ModeLevelGiftBox : public ItemBoxBase {
public:
    // Hands out the gift row at itemId (by name 0.15 s after a tap).
    void Instantiate();
    // Nothing calls it: the gift box has no reward rows.
    void PopUpRewardItem();

protected:
    void Tap() override;

private:
    int Rows() const;
};
