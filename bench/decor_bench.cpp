// Cost of one frame of dragging a prop across a furnished room: cell snapping, trigger enters and
// exits against the floor markers, the can-place test, marker colours and sorting.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tilemap/grid.h"
#include "scenes/decor_scene.h"
#include "scenes/mode_scene.h"
#include "scenes/prop_templates.h"
#include "scenes/room_builder.h"

namespace {

constexpr float kFrame = 0.02f;  // one fixed step per frame, so every frame runs the triggers

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench-decor";
    std::filesystem::remove_all(c.dataPath);
    return c;
}

engine::Vec3 cellCentre(int x, int y) { return DecorManager::instance()->room->floorGrid->getCellCenterWorld({x, y, 0}); }

// The mouse arrives with the next frame, which this steps.
void pointAt(engine::Engine& e, engine::Vec3 world) {
    const engine::Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
    engine::InputInjector::mouseMove({screen.x, screen.y});
    e.step(kFrame);
}

// Spawns a shop prop and puts it down on a floor cell.
Props* placeAt(engine::Engine& e, Zet::PropClass c, int id, int x, int y) {
    EventManager::instance()->ItemButtonClick(c, id);
    e.stepFrames(3, kFrame);
    auto* prop = DecorManager::instance()->currentObject->getComponent<Props>();
    pointAt(e, prop->transform()->position());
    prop->OnPress();
    pointAt(e, cellCentre(x, y) - engine::Vec3{0, 1.5f, 0});
    prop->OnDragMove();
    e.stepFrames(3, kFrame);
    prop->OnRelease();
    EventManager::instance()->Place();
    e.step(kFrame);
    return prop;
}

void BM_DragAcrossAFurnishedRoom(benchmark::State& state) {
    engine::Engine e(benchConfig());
    scenes::registerPropTemplates();
    scenes::registerDecorTemplates();
    e.scenes().add(std::string(scenes::kDecorScene), scenes::buildDecorScene);
    e.boot(e.scenes().buildIndexOf(scenes::kDecorScene));
    e.stepFrames(30, kFrame);

    // The seed's bed and window plus 48 chairs: 50 placed props. Rows 0 and 1 stay free for the drag.
    int placed = static_cast<int>(DecorManager::instance()->listObjects.size());
    for (int y = 2; y < scenes::kFloorRows && placed < 50; ++y)
        for (int x = 0; x < scenes::kFloorColumns && placed < 50; ++x) {
            if (y >= 3 && y <= 4 && x >= 2 && x <= 4) continue;  // under the bed
            placeAt(e, Zet::PropClass::Chair, placed % 4, x, y);
            ++placed;
        }

    EventManager::instance()->ItemButtonClick(Zet::PropClass::Cabinet, 0);
    e.stepFrames(3, kFrame);
    auto* dragged = DecorManager::instance()->currentObject->getComponent<Props>();
    pointAt(e, dragged->transform()->position());
    dragged->OnPress();

    int step = 0;
    for (auto _ : state) {
        const int x = step % (scenes::kFloorColumns - 1);
        const int y = (step / (scenes::kFloorColumns - 1)) % 2;
        // Each frame: the pointer moves one cell, the prop follows and the triggers run.
        pointAt(e, cellCentre(x, y) - engine::Vec3{0, 1.5f, 0});
        dragged->OnDragMove();
        ++step;
    }
    state.counters["placed"] = placed;
    state.counters["canPlace"] = dragged->canPlace ? 1 : 0;
}
BENCHMARK(BM_DragAcrossAFurnishedRoom)->Unit(benchmark::kMicrosecond);

// The drag alone: the decoration scene's rooms, controller and camera without its shop and HUD,
// so a frame is the prop following the pointer over the floor markers (cell snap, the can-place
// test, marker colours, sorting) and the fixed step's trigger enters and exits, with 50 props
// standing in the room.
void buildDragRoom() {
    auto* camera = engine::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({-0.65f, 0, -10});
    camera->addComponent<engine::Camera>()->setOrthographic(true);
    scenes::addModeSceneServices();
    auto* house = engine::GameObject::create("House");
    auto* object = engine::GameObject::create("DecorManager");
    object->setActive(false);
    auto* controller = object->addComponent<DecorManager>();
    for (int i = 0; i < 4; ++i) controller->listRoom.push_back(scenes::buildRoom({scenes::roomName(i), i}, house->transform()));
    controller->decorCanvas = engine::Template::find(scenes::kDecorOptionPanelTemplate);
    object->setActive(true);
}

void BM_DragOverTheFloorMarkers(benchmark::State& state) {
    engine::Engine e(benchConfig());
    scenes::registerPropTemplates();
    scenes::registerDecorTemplates();
    e.scenes().add("DragRoom", buildDragRoom);
    e.boot(e.scenes().buildIndexOf("DragRoom"));
    e.stepFrames(30, kFrame);

    int placed = static_cast<int>(DecorManager::instance()->listObjects.size());
    for (int y = 2; y < scenes::kFloorRows && placed < 50; ++y)
        for (int x = 0; x < scenes::kFloorColumns && placed < 50; ++x) {
            if (y >= 3 && y <= 4 && x >= 2 && x <= 4) continue;  // under the bed
            placeAt(e, Zet::PropClass::Chair, placed % 4, x, y);
            ++placed;
        }

    EventManager::instance()->ItemButtonClick(Zet::PropClass::Cabinet, 0);
    e.stepFrames(3, kFrame);
    auto* dragged = DecorManager::instance()->currentObject->getComponent<Props>();
    pointAt(e, dragged->transform()->position());
    dragged->OnPress();

    int step = 0;
    for (auto _ : state) {
        const int x = step % (scenes::kFloorColumns - 1);
        const int y = (step / (scenes::kFloorColumns - 1)) % 2;
        pointAt(e, cellCentre(x, y) - engine::Vec3{0, 1.5f, 0});
        dragged->OnDragMove();
        ++step;
    }
    state.counters["placed"] = placed;
    state.counters["markers"] = static_cast<double>(DecorManager::instance()->room->placement[0]->transform()->childCount());
}
BENCHMARK(BM_DragOverTheFloorMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
