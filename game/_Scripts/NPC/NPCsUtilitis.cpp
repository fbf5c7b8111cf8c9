/*
 * Runs the visiting characters of the home scene through three movement modes: following a path,
 * being dragged and patrolling. Pressing a walker or roster character starts a drag; letting go
 * casts a short ray for a floor, which leads to patrolling in that room or back to the path.
 * Mission characters never move here: a press reports their level to the hub, and between presses
 * they play emotes on a timer. Patrol and emote timers share one routine handle, so starting
 * either ends the other.
 */
#include "_Scripts/NPC/NPCsUtilitis.h"

#include <cmath>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/FloorCheck.h"
#include "_Scripts/System/HomeSorting.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"

namespace {

constexpr int kFloorLayerMask = 1 << 3;
// Used both while a character is carried and while it walks the path, where no room supplies an
// order.
constexpr int kCarriedOrder = 5000;
constexpr float kRemoveDistancePixels = 150;

// Without a main camera the screen coordinates are passed through unchanged as world coordinates.
engine::Vec3 pointerWorld(engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

void setCameraDragging(bool dragging) {
    if (MainSceneCamera* camera = MainSceneCamera::instance()) camera->isDragging = dragging;
}

}  // namespace

void NPCsUtilitis::Init() {
    if (!agent) agent = getComponent<engine::NavAgent>();
    // The agent may move the character but not turn it, since facing is done by mirroring the x
    // scale in Flip.
    if (agent) {
        agent->setUpdateRotation(false);
        agent->setUpdateUpAxis(false);
    }
    speed = 1;
    switch (npcType) {
        case Zet::NPC::Creation:
            if (movingType == MovingType::Path) MovingFollowPath();
            character->Load(CostomeIndex);
            break;
        case Zet::NPC::Moving:
            if (movingType == MovingType::Path) MovingFollowPath();
            break;
        case Zet::NPC::Base:
            if (missionNotice) missionNotice->setActive(missionReady);
            if (dialogueNotice) dialogueNotice->setActive(!missionReady);
            StartCountdownEmo();
            break;
    }
}

void NPCsUtilitis::DoneMission() {
    missionReady = false;
    if (missionNotice) missionNotice->setActive(false);
    if (dialogueNotice) dialogueNotice->setActive(true);
    StartCountdownEmo();
}

void NPCsUtilitis::update() {
    // Mission characters have Path as their default mode too, so without this return one with a
    // path assigned would walk off.
    if (npcType == Zet::NPC::Base) return;
    switch (movingType) {
        case MovingType::Path: {
            if (!pathCreator) return;
            distanceTravelled += speed * engine::Time::deltaTime();
            engine::Vec3 point = pathCreator->getPointAtDistance(distanceTravelled, endOfPathInstruction);
            // Has to run before the position is set: Flip compares the new point with the current
            // position to find the direction.
            Flip(point);
            transform()->setPosition(point);
            break;
        }
        case MovingType::Patrolling:
            // Arrival means no path is still being computed, the remaining distance is within the
            // stopping distance, and the agent has no path or stands still. Clearing the moving
            // flag makes the idle animation start once per trip rather than on each frame.
            if (moving && agent && agent->isActiveAndEnabled() && !agent->pathPending() &&
                agent->remainingDistance() <= agent->stoppingDistance() &&
                (!agent->hasPath() || agent->velocity().sqrLength() == 0)) {
                character->animationComp()->PlayIdle();
                moving = false;
            }
            // Repeated on each frame because the order depends on the character's height, which
            // changes as it walks.
            ChangeLayer(roomId);
            break;
        case MovingType::Dragging:
            break;
    }
}

void NPCsUtilitis::onDisable() { countdownCoroutine = {}; }

bool NPCsUtilitis::TouchesAllowed() const { return engine::Prefs::getInt("Tutorial") >= 2; }

void NPCsUtilitis::OnPointerDown(engine::PointerEventData& e) {
    if (!TouchesAllowed()) return;
    if (hand) hand->setActive(false);
    if (npcType == Zet::NPC::Base) {
        if (!level) {
            engine::Log::error("Mission character " + gameObject()->name() + " has no level record");
            return;
        }
        if (EventManager* hub = EventManager::instance())
            hub->ChooseNPC(level->characterSkin, missionReady, this, level->listMissionTxt);
        return;
    }
    StopCountdown();
    movingType = MovingType::Dragging;
    setCameraDragging(true);
    // Switched off so the agent does not steer the character while the pointer sets its position.
    if (agent) agent->setEnabled(false);
    engine::Vec3 s = transform()->localScale();
    // Undoes any mirroring left by Flip, so a carried character faces the same way whatever
    // direction it was walking.
    transform()->setLocalScale({1, s.y, s.z});
    // Keeps the grip point: a character at x 2 pressed at x 1.5 gives an offset of 0.5, so with
    // the pointer at x 4 it is placed at 4.5 rather than jumping to the pointer.
    offset = transform()->position() - pointerWorld(e.position);
    character->animationComp()->PlayPose(1, true);
    SetOrder(kCarriedOrder);
}

void NPCsUtilitis::onDrag(engine::PointerEventData& e) {
    OnPointerMove(e);
    if (movingType != MovingType::Dragging || !TouchesAllowed()) return;
    engine::Vec3 depth = transform()->position();
    engine::Vec3 p = pointerWorld(e.position) + offset;
    // Takes x and y from the pointer but keeps the character's own depth, as the screen conversion
    // says nothing useful about z.
    transform()->setPosition({p.x, p.y, depth.z});
}

void NPCsUtilitis::OnPointerUp(engine::PointerEventData&) {
    if (!TouchesAllowed()) return;
    // Done before the mission character check, so the camera is released whichever kind of
    // character was let go.
    setCameraDragging(false);
    if (npcType == Zet::NPC::Base) return;
    engine::Vec3 p = transform()->position();
    // Probes 0.1 units straight down from the drop point, against the floor layer alone.
    engine::RaycastHit2D hit = engine::Physics2D::raycast({p.x, p.y}, {0, -1}, 0.1f, kFloorLayerMask);
    if (!hit) {
        MovingFollowPath();
    } else if (FloorCheck* floor = hit.collider->gameObject()->getComponent<FloorCheck>()) {
        roomId = floor->id;
        ChangeLayer(roomId);
        StartAIStateMachine();
    }
    // Over another collider of the floor layer it stays held where it was let go.
    if (npcType == Zet::NPC::Creation) RemoveCheck();
}

void NPCsUtilitis::RemoveCheck() {
    if (!removeBtn) return;
    engine::Camera* camera = engine::Camera::main();
    engine::Vec3 screen = camera ? camera->worldToScreenPoint(transform()->position()) : transform()->position();
    engine::Vec3 button = removeBtn->transform()->position();
    float distance = std::hypot(screen.x - button.x, screen.y - button.y);
    engine::Log::info("Distance to the remove button: " + std::to_string(distance));
    // The limit is exclusive: offsets of 90 and 120 pixels give a distance of exactly 150, which
    // keeps the character. A hidden button removes nothing, however close the drop.
    if (distance < kRemoveDistancePixels && removeBtn->gameObject()->activeInHierarchy()) {
        // Outfit indices are one higher than the manager's button indices, so outfit 3 resets
        // button 2.
        if (NpcManager* manager = NpcManager::Instance()) manager->ResetBtn(CostomeIndex - 1);
        engine::destroy(gameObject());
    }
}

// The character stands idle where it was dropped; its first trip begins when the countdown started
// here runs out.
void NPCsUtilitis::StartAIStateMachine() {
    movingType = MovingType::Patrolling;
    character->animationComp()->PlayIdle();
    if (agent) agent->setEnabled(true);
    StartCountdown();
}

void NPCsUtilitis::MovingFollowPath() {
    movingType = MovingType::Path;
    StopCountdown();
    if (agent) agent->setEnabled(false);
    // Picks up the path at the point nearest the character, so a walker dropped off the floor
    // rejoins there instead of at its old distance.
    OnPathChanged();
    character->animationComp()->PlayMove();
    SetOrder(kCarriedOrder);
}

void NPCsUtilitis::OnPathChanged() {
    if (pathCreator) distanceTravelled = pathCreator->getClosestDistanceAlongPath(transform()->position());
}

void NPCsUtilitis::Flip(engine::Vec3 point) {
    engine::Vec3 s = transform()->localScale();
    transform()->setLocalScale({point.x < transform()->position().x ? -1.0f : 1.0f, s.y, s.z});
}

void NPCsUtilitis::AutoPatrolling() {
    moving = true;
    engine::Vec3 position = transform()->position();
    // The goal lies at most two units away on each axis, measured from where the character stands
    // now. It is not tested against the room's bounds.
    target = position + engine::Vec3{static_cast<float>(engine::Random::range(-2, 2)),
                                     static_cast<float>(engine::Random::range(-2, 2)), 0};
    Flip(target);
    // A destination is given only to an enabled agent standing on the navigation mesh. Otherwise
    // no trip starts, and the arrival check in update decides when the walk animation ends.
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setDestination(target);
    character->animationComp()->PlayMove();
}

void NPCsUtilitis::AutoPlayAnimationEmo() {
    character->animationComp()->PlayAuto(engine::Random::range(0, 5), false);
}

void NPCsUtilitis::ChangeLayer(int id) {
    // When the room id yields no order, the character keeps the one it had.
    if (auto order = home_sorting::characterOrder(id, transform()->localPosition().y)) SetOrder(*order);
}

void NPCsUtilitis::SetOrder(int order) {
    if (engine::SkeletonRenderer* renderer = character->skeletonAnimation()) renderer->setSortingOrder(order);
}

void NPCsUtilitis::StopCountdown() {
    if (countdownCoroutine) stopRoutine(countdownCoroutine);
    // Clearing the handle makes countdownRunning report false and keeps a later call from stopping
    // the same routine twice.
    countdownCoroutine = {};
}

void NPCsUtilitis::StartCountdown() {
    StopCountdown();
    countdownCoroutine = startRoutine(PatrolCountdown());
}

void NPCsUtilitis::StartCountdownEmo() {
    StopCountdown();
    countdownCoroutine = startRoutine(EmoteCountdown());
}

// Loops until StopCountdown ends it. The next countdown begins as soon as a trip is ordered,
// without waiting for arrival, so a long trip can be replaced by a new goal.
engine::Routine NPCsUtilitis::PatrolCountdown() {
    for (;;) {
        for (int t = engine::Random::range(5, 7); t > 0; --t) {
            engine::Log::info("Time remaining: " + std::to_string(t));
            co_await engine::Wait::seconds(1);
        }
        AutoPatrolling();
    }
}

// The wait comes first, so restarting the routine, as DoneMission does, delays the next emote by a
// full new countdown. A draw of 4 means four one-second waits and then one emote.
engine::Routine NPCsUtilitis::EmoteCountdown() {
    for (;;) {
        for (int t = engine::Random::range(3, 10); t > 0; --t) co_await engine::Wait::seconds(1);
        AutoPlayAnimationEmo();
    }
}
