/*
 * Carries a garbage piece from pick-up to disposal. The boxes are gathered once at start; a press
 * raises the piece above its surroundings and registers it as the grid's curObject, and a release
 * hands over to DistanceCheck. That picks a box and snaps the piece to its pivot, then CheckType
 * either removes the piece or shakes it. The box field links these steps, so it must be set before
 * CheckType runs.
 */
#include "_Scripts/CleanerGameplay/Trash.h"

#include <cmath>

#include "_Scripts/CleanerGameplay/CardboardBox.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

void Trash::start() {
    // The list is a snapshot: a box created after this point is not considered, and one destroyed
    // later is skipped in DistanceCheck.
    for (CardboardBox* b : engine::findObjectsOfType<CardboardBox>()) cardboardBoxes.emplace_back(b);
}

void Trash::OnPress() {
    DraggableObject::OnPress();
    ItemRenderer().setSortingOrder(HeldOrder);
    if (EventManager* hub = EventManager::instance()) hub->TrashClick();
    if (RoomGridSystem* grids = RoomGridSystem::instance()) grids->curObject = this;
}

void Trash::OnDragMove() { DraggableObject::OnDragMove(); }

void Trash::OnRelease() {
    DraggableObject::OnRelease();
    if (!isDragging) return;
    isDragging = false;
    DistanceCheck();
    if (RoomGridSystem* grids = RoomGridSystem::instance()) grids->curObject = nullptr;
}

void Trash::DistanceCheck() {
    const engine::Vec3 at = transform()->position();
    CardboardBox* nearest = nullptr;
    float best = Reach;
    for (const auto& candidate : cardboardBoxes) {
        if (!candidate) continue;
        const engine::Vec3 p = candidate->transform()->position();
        // Depth is ignored. With Reach as the starting best, a box exactly 3 units away is out of
        // reach, while one at 2 is taken.
        const float d = std::hypot(p.x - at.x, p.y - at.y);
        // Strictly nearer only: on a tie the earlier box keeps the piece.
        if (d < best) {
            best = d;
            nearest = candidate.get();
        }
    }
    if (!nearest) return;
    box = nearest;
    isDragging = false;
    if (!nearest->pivot) throw engine::NullReferenceError("The garbage box " + nearest->gameObject()->name() + " has no pivot");
    const engine::Vec3 pivot = nearest->pivot->position();
    transform()->setPosition({pivot.x, pivot.y, 0});
    CheckType();
    // A drop at either a matching or a wrong box moves the tutorial on to state 2, unless it is
    // there already.
    if (CleanCanvasManager* canvas = CleanCanvasManager::instance())
        if (canvas->cstate != 2) canvas->SwitchTutorialState(2);
}

void Trash::CheckType() {
    if (!box) return;
    if (type == box->boxType) {
        Remove();
        return;
    }
    engine::tweens::punchRotation(transform(), {0, 0, 45}, 0.15f, 50, 1);
}

void Trash::Remove() {
    if (AudioController* audio = AudioController::instance()) audio->GarbageBoxOpen();
    engine::Handle<CardboardBox> target(box);
    engine::Handle<engine::GameObject> self(gameObject());
    // The callback runs after this method has returned, so it holds handles and tests them.
    // Progress is counted on landing, before the piece is destroyed.
    engine::tweens::jump(transform(), box->pivot->position(), 1, 1, 0.25f).onComplete([target, self] {
        if (target) target->AddProgress();
        if (self) engine::destroy(self.get());
    });
    // Waits 0.1 s and shrinks for 0.15 s, so it ends together with the 0.25 s jump.
    engine::tweens::scale(transform(), 0.25f, 0.15f).setDelay(0.1f);
}
