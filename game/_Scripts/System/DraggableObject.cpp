#include "_Scripts/System/DraggableObject.h"

#include <algorithm>

#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/System/AudioController.h"
#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using engine::Vec3;
using engine::Vec3Int;

Vec3 DraggableObject::PointerWorldPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::NullReferenceError("There is no main camera to turn the pointer into a world point");
    return camera->screenToWorldPoint(engine::Input::mousePosition());
}

void DraggableObject::OnPress() {
    if (engine::EventSystem::current().isPointerOverUI()) return;
    if (AudioController* audio = AudioController::instance()) audio->DragSFX(gameObject());
    prevBound = boundsInt;
    startPos = transform()->position();
    isDragging = true;
    offset = transform()->position() - PointerWorldPoint();
    for (auto it = placePosition.rbegin(); it != placePosition.rend(); ++it)
        if (*it)
            if (auto* place = (*it)->gameObject()->getComponent<Place>()) place->isPlaced = false;
    placePosition.clear();
    if (auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>()) flip = renderer->flipX();
    sizeX = boundsInt.size.x;
    sizeY = boundsInt.size.y;
}

void DraggableObject::OnDragMove() {
    if (!isDragging) return;
    const Vec3 pointer = PointerWorldPoint() + offset;
    transform()->setPosition({pointer.x, pointer.y, startPos.z});
}

void DraggableObject::OnRelease() {
    if (!isDragging) return;
    if (AudioController* audio = AudioController::instance()) audio->DropSFX();
}

std::vector<Vec3Int> DraggableObject::GetAllPositionsInBounds(engine::BoundsInt box) {
    const Vec3Int lo = box.min();
    const Vec3Int hi = box.max();
    std::vector<Vec3Int> cells;
    cells.reserve(static_cast<std::size_t>(hi.x - lo.x) * static_cast<std::size_t>(hi.y - lo.y));
    for (int x = lo.x; x < hi.x; ++x)
        for (int y = lo.y; y < hi.y; ++y) cells.push_back({x, y, 0});
    return cells;
}

bool DraggableObject::ArrayContainsVector3Int(const std::vector<Vec3Int>& cells, Vec3Int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void DraggableObject::onPointerDown(engine::PointerEventData&) {
    held_ = true;
    OnPress();
}

void DraggableObject::onPointerUp(engine::PointerEventData&) {
    held_ = false;
    OnRelease();
}

void DraggableObject::update() {
    if (held_) OnDragMove();
}
