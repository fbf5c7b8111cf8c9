#include "scenes/home_scene.h"

#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/FloorCheck.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "scenes/prop_templates.h"
#include "scenes/room_builder.h"

namespace scenes {

namespace {
constexpr int kFloorLayer = 3;
}

void addFloorCollider(Room& room, int id) {
    for (const auto& markers : room.placement)
        if (markers) markers->setActive(false);
    auto* floor = engine::GameObject::create("FloorCollider");
    floor->transform()->setParent(room.transform(), false);
    floor->transform()->setLocalPosition({0, 0, 1});
    floor->setLayer(kFloorLayer);
    auto* box = floor->addComponent<engine::BoxCollider2D>();
    const engine::Vec2 size{kFloorColumns * kCellWidth, kFloorRows * kCellHeight};
    box->setSize(size);
    box->setOffset({0, size.y / 2});
    floor->addComponent<FloorCheck>()->id = id;
}

}  // namespace scenes
