/*
 * Runs the avatar as a cycle of waiting and acting that a carry interrupts. Each countdown ends in
 * a walk or an emote, and update() ends a walk once the agent has arrived. A press turns off the
 * agent and the countdown, dragging moves the transform directly, and the release casts a ray to
 * choose between a new room, a bed or a return to the press point. Agent and drag both move the
 * same transform, so the agent has to be off during a carry.
 */
#include "_Scripts/System/MainCharacter.h"

#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/FloorCheck.h"
#include "_Scripts/System/HomeSorting.h"
#include "_Scripts/System/ItemRoom.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace {

constexpr int kFloorLayerMask = 1 << 3;
// Keeps a carried avatar above its usual standing orders: in room 0 at local y -10 that order is
// 2700 + 1210 = 3910.
constexpr int kCarriedOrder = 5000;

engine::Vec3 pointerWorld(engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

void setCameraDragging(bool dragging) {
    if (MainSceneCamera* camera = MainSceneCamera::instance()) camera->isDragging = dragging;
}

void setScaleX(engine::Transform* t, float x) {
    engine::Vec3 s = t->localScale();
    t->setLocalScale({x, s.y, s.z});
}

}  // namespace

void MainCharacter::start() {
    if (agent) {
        // The agent may move the avatar but not turn or tilt it; the flat figure shows its
        // direction by the sign of its x scale.
        agent->setUpdateRotation(false);
        agent->setUpdateUpAxis(false);
    }
    character->animationComp()->PlayIdle();
    if (agent) agent->setEnabled(true);
    ChangeLayer();
    invoke("PLayCountDown", 2, [this] { PLayCountDown(); });
}

void MainCharacter::update() {
    if (!moving) return;
    ChangeLayer();
    if (!agent || !agent->isActiveAndEnabled()) return;
    // The remaining distance means little while a path is still being worked out, so a pending
    // path never counts as arrival. The avatar must also have no path left or stand still.
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() &&
        (!agent->hasPath() || agent->velocity().sqrLength() == 0)) {
        moving = false;
        character->animationComp()->PlayIdle();
    }
}

// With the handle emptied, a later PLayCountDown starts a new countdown instead of taking the old
// one for a running one.
void MainCharacter::onDisable() { countdownCoroutine = {}; }

void MainCharacter::ChangeLayer() {
    MainManager* manager = MainManager::instance();
    engine::Transform* parent = transform()->parent();
    if (!manager || !parent) return;
    int index = manager->RoomIndex(parent->gameObject()->getComponent<Room>());
    // A lower position gives a higher order, so the avatar is drawn in front of what stands behind
    // it: room 1 at local y -2.5 gives 1700 + 302 = 2002. An index without a base leaves the order
    // unchanged.
    if (auto order = home_sorting::characterOrder(index, transform()->localPosition().y)) SetOrder(*order);
}

void MainCharacter::SetOrder(int order) {
    if (engine::SkeletonRenderer* renderer = character->skeletonAnimation()) renderer->setSortingOrder(order);
}

void MainCharacter::StartCountdown() {
    StopCountdown();
    countdownCoroutine = startRoutine(Countdown());
}

void MainCharacter::PLayCountDown() {
    if (!countdownCoroutine) StartCountdown();
}

void MainCharacter::StopCountdown() {
    if (countdownCoroutine) stopRoutine(countdownCoroutine);
    countdownCoroutine = {};
}

engine::Routine MainCharacter::Countdown() {
    for (;;) {
        for (int countdown = engine::Random::range(3, 6); countdown > 0; --countdown) {
            co_await engine::Wait::seconds(1);
        }
        // Neither action is awaited, so the next count begins at once, even while a walk is still
        // under way.
        if (engine::Random::range(0, 2) == 1) {
            AutoPatrolling();
        } else {
            AutoPlayAnimationEmo();
        }
    }
}

void MainCharacter::AutoPatrolling() {
    moving = true;
    engine::Vec3 position = transform()->position();
    target = position + engine::Vec3{static_cast<float>(engine::Random::range(-3, 3)),
                                     static_cast<float>(engine::Random::range(-3, 3)), 0};
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setDestination(target);
    character->animationComp()->PlayMove();
    // Mirrors the figure only for a target to the left; an equal x faces the same way as a walk to
    // the right.
    setScaleX(transform(), target.x < position.x ? -1.0f : 1.0f);
}

void MainCharacter::AutoPlayAnimationEmo() { character->animationComp()->PlayAuto(engine::Random::range(0, 5), false); }

void MainCharacter::OnPress(engine::Vec2 screen) {
    moving = false;
    if (agent) agent->setEnabled(false);
    setCameraDragging(true);
    setScaleX(transform(), 1);
    // Taken before the drag moves anything, since a failed drop returns here.
    startPos = transform()->position();
    isDragging = true;
    // Keeps the grabbed spot under the pointer: with the avatar at x 4 and the pointer at 3 the
    // offset is 1, so moving the pointer to 5 puts the avatar at 6.
    offset = startPos - pointerWorld(screen);
    character->animationComp()->PlayPose(1, true);
    SetOrder(kCarriedOrder);
    StopCountdown();
}

void MainCharacter::OnDragMove(engine::Vec2 screen) {
    if (!isDragging) return;
    transform()->setPosition(pointerWorld(screen) + offset);
}

void MainCharacter::OnRelease() {
    if (!isDragging) return;
    setCameraDragging(false);
    isDragging = false;
    // Sorts by the room it was lifted from; a drop on another floor sorts again after the
    // reparenting.
    ChangeLayer();
    character->animationComp()->PlayIdle();
    engine::Vec3 p = transform()->position();
    // The ray is only 0.1 long, so what counts is the collider at the avatar's own position, not
    // the one under the pointer.
    engine::RaycastHit2D hit = engine::Physics2D::raycast({p.x, p.y}, {0, -1}, 0.1f, kFloorLayerMask);
    if (!hit) {
        transform()->setPosition(startPos);
        Resume();
        return;
    }
    engine::GameObject* hitObject = hit.collider->gameObject();
    if (hitObject->getComponent<FloorCheck>()) {
        engine::Transform* floorParent = hitObject->transform()->parent();
        transform()->setParent(floorParent);
        room = floorParent ? floorParent->gameObject()->getComponent<Room>() : nullptr;
        MainManager* manager = MainManager::instance();
        // Raised after the parent and room are set, so listeners find the avatar already in its
        // new room.
        if (EventManager* hub = EventManager::instance(); hub && manager) hub->FloorCheck(manager->RoomIndex(room.get()));
        Resume();
        ChangeLayer();
        return;
    }
    if (ItemRoom* item = hitObject->getComponent<ItemRoom>()) {
        // Takes over the prop's mirroring: side 3 is odd and gives -1, side 2 gives 1.
        setScaleX(transform(), item->flip % 2 == 1 ? -1.0f : 1.0f);
        if (item->pClass == Zet::PropClass::Bed) {
            character->animationComp()->PlayPose(5, true);
            auto* bed = hitObject->getComponent<engine::SpriteRenderer>();
            // Drawn relative to the bed, so a bed at order 2000 puts the avatar at 2071.
            int order = (bed ? bed->sortingOrder() : 0) + 71;
            engine::Log::info("Avatar on a bed at order " + std::to_string(order));
            SetOrder(order);
            transform()->setPosition(hitObject->transform()->position() + engine::Vec3{0, -0.5f, 0});
            // Returns without Resume: the agent stays off, so it cannot pull the avatar from the
            // bed, and no countdown is started here to break the lying pose.
            return;
        }
        // Props other than beds refuse the drop.
        transform()->setPosition(startPos);
        Resume();
        return;
    }
    // Another collider of the floor layer: the avatar stays where it was dropped.
}

void MainCharacter::Resume() {
    // Callers set the final position first, so the agent wakes up where the avatar now stands.
    if (agent) agent->setEnabled(true);
    PLayCountDown();
    ChangeLayer();
}

void MainCharacter::onPointerDown(engine::PointerEventData& e) { OnPress(e.position); }
void MainCharacter::onDrag(engine::PointerEventData& e) { OnDragMove(e.position); }
void MainCharacter::onPointerUp(engine::PointerEventData&) { OnRelease(); }
