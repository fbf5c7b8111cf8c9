/*
 * Turns the pointer events of one roster button into calls on the shared NpcManager. Release
 * converts the screen point to world space, sets the character loose, switches the grid back on
 * and closes the panel. The camera flag set by the press is cleared on release even when no
 * manager exists.
 */
#include "_Scripts/NPC/NpcUIButton.h"

#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace {

void setCameraDragging(bool dragging) {
    if (MainSceneCamera* camera = MainSceneCamera::instance()) camera->isDragging = dragging;
}

}  // namespace

void NpcUIButton::MouseDown() { setCameraDragging(true); }

void NpcUIButton::StartDrag(bool enable) {
    if (NpcManager* manager = NpcManager::Instance()) manager->StartDrag(enable);
}

// Keeps its own z, so dragging does not change the button's depth.
void NpcUIButton::OnDrag(engine::Vec2 screen) { transform()->setPosition({screen.x, screen.y, transform()->position().z}); }

void NpcUIButton::Instantiate(engine::Vec2 screen) {
    if (NpcManager* manager = NpcManager::Instance()) {
        engine::Camera* camera = engine::Camera::main();
        // Without a main camera the character appears at the world origin.
        engine::Vec3 point = camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{};
        manager->InstantiateNPC(id, point.x, point.y);
        manager->StartDrag(true);
        manager->CloseCharButton();
    }
    setCameraDragging(false);
}
