/*
 * Moves the avatar to a touched floor point, in an order that matters: the agent goes off, the hub
 * is told, the avatar is reparented and placed, and the agent comes back on at the new spot.
 */
#include "_Scripts/System/FloorCheck.h"

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"

void FloorCheck::OnPress(engine::Vec2 screen) {
    if (engine::EventSystem::current().isPointerOverUI()) return;
    MainManager* manager = MainManager::instance();
    MainCharacter* avatar = manager ? manager->character.get() : nullptr;
    if (!avatar || avatar->isDragging) return;
    if (avatar->agent) avatar->agent->setEnabled(false);
    if (EventManager* hub = EventManager::instance()) hub->FloorCheck(id);
    engine::Transform* floorParent = transform()->parent();
    avatar->transform()->setParent(floorParent);
    engine::Camera* camera = engine::Camera::main();
    engine::Vec3 point = camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{};
    avatar->transform()->setPosition({point.x, point.y, point.z + 10});
    // An id outside the list, such as 4 with four rooms, leaves the avatar with an empty room
    // handle.
    avatar->room = manager->listRooms.size() > static_cast<std::size_t>(id) && id >= 0
                       ? manager->listRooms[static_cast<std::size_t>(id)]
                       : engine::Handle<Room>{};
    avatar->character->animationComp()->PlayIdle();
    // Must follow the reparenting and the move, because the order is worked out from the parent
    // room and the local height.
    avatar->ChangeLayer();
    if (avatar->agent) {
        avatar->agent->setEnabled(true);
        // Drops the path to the old destination, which would lead the avatar away again.
        if (avatar->agent->isOnNavMesh()) avatar->agent->resetPath();
    }
}
