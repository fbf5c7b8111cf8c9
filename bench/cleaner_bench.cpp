// Cost of one frame of dragging a cleaning item across a 12 x 12 floor of cell markers: the
// footprint's cell, the live test against every marker of the surface and the marker colours.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tilemap/grid.h"
#include "scenes/cleaner_templates.h"
#include "scenes/mode_scene.h"
#include "scenes/room_builder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSide = 12;

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench-cleaner";
    std::filesystem::remove_all(c.dataPath);
    return c;
}

// A 12 x 12 floor under the grid system, and a two-by-one table to drag over it.
void buildFloor() {
    auto* camera = engine::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 3, -10});
    auto* cam = camera->addComponent<engine::Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(8);
    scenes::addModeSceneServices();
    auto* room = engine::GameObject::create("Room");
    const scenes::Surface floor = scenes::buildSurface(
        room->transform(), {"Floor", {-kSide * 0.5f, 0, 0}, kSide, kSide, Zet::PlaceType::Floor, Zet::WallSide::Left, nullptr, 0, 0, false});
    floor.markers->setActive(true);
    auto* grids = engine::GameObject::create("RoomGridSystem")->addComponent<RoomGridSystem>();
    grids->floorGrid = floor.grid;
    grids->floorPlace = floor.markers->getComponent<PlaceSortingLayer>();
    engine::Template::find("LevelItem/Table 1")->instantiate(engine::Vec3{0, -1, 0}, engine::Quat::identity());
}

engine::Vec3 cellCentre(engine::Grid& grid, int x, int y) { return grid.getCellCenterWorld({x, y, 0}); }

void pointAt(engine::Engine& e, engine::Vec3 world) {
    const engine::Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
    engine::InputInjector::mouseMove({screen.x, screen.y});
    e.step(kFrame);
}

void BM_DragACleaningItemOverTwelveByTwelveMarkers(benchmark::State& state) {
    engine::Engine e(benchConfig());
    scenes::registerCleanerTemplates();
    e.scenes().add("CleanerFloor", buildFloor);
    e.boot(e.scenes().buildIndexOf("CleanerFloor"));
    e.stepFrames(5, kFrame);

    RoomGridSystem& grids = *RoomGridSystem::instance();
    engine::Grid& grid = *grids.floorGrid;
    auto* item = engine::findObjectOfType<CleanerItem>();
    pointAt(e, item->transform()->position());
    item->OnPress();

    int step = 0;
    for (auto _ : state) {
        // Each frame: the pointer moves one cell, the item follows, tests and colours the markers.
        const int x = step % (kSide - 1);
        const int y = (step / (kSide - 1)) % kSide;
        pointAt(e, cellCentre(grid, x, y) - engine::Vec3{0, CleanerItem::Lift, 0});
        item->OnDragMove();
        ++step;
    }
    state.counters["markers"] = static_cast<double>(grids.floorPlace->pos.size());
    state.counters["covered"] = static_cast<double>(item->placePosition.size());
}
BENCHMARK(BM_DragACleaningItemOverTwelveByTwelveMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
