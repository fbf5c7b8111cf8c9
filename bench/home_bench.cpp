/*
 * Times frames of two scenes: a house assembled here by hand, and the build list's home scene
 * reached by stepping through its splash. Each benchmark makes its own engine over a freshly
 * emptied data directory and brings its scene to rest before the timed loop, which then holds just
 * a step, the collecting of draw lists or the drawing of a screen. The hand-made house takes its
 * characters from templates by name, so those are registered before it boots. The number of
 * drawing threads is a global setting outside any one engine, so it outlasts the benchmark that
 * changes it.
 */
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
// Cost of one home-scene frame: the avatar and eight visitors (four on path curves, four wandering
// on the navigation mesh) in a house of four rooms with 30 rebuilt props each; and the real home
// scene of the build list, reached through the splash, split into its game step, the draw lists
// its cameras and overlays collect, and the whole screen frame drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/core.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_surface.h"
#include "engine/path/path_curve.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/home_scene.h"
#include "scenes/home_templates.h"
#include "scenes/room_builder.h"
#include "bench/covered_pixels.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench-home";
    // Emptied for each engine, so files left by the previous benchmark cannot change the scene
    // that the next one boots.
    std::filesystem::remove_all(c.dataPath);
    return c;
}

Props* propTemplate() {
    auto* go = engine::GameObject::create("Template");
    // Switched off before Props is added, so the template is never an active prop itself.
    go->setActive(false);
    auto* p = go->addComponent<Props>();
    p->spr = engine::Sprite::create(nullptr, {0, 0, 60, 60});
    p->renderers = {p->spr, p->spr};
    return p;
}

void buildHouse() {
    auto* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>()->setOrthographic(true);
    engine::GameObject::create("Hub")->addComponent<EventManager>();

    auto* house = engine::GameObject::create("House");
    // The house stays inactive while its rooms, layouts and prop templates are filled in, and is
    // switched on once they are complete.
    house->setActive(false);
    auto* manager = house->addComponent<MainManager>();
    for (int i = 0; i < 4; ++i) {
        Room* room = scenes::buildRoom({scenes::roomName(i), i});
        scenes::addFloorCollider(*room, i);
        manager->listRooms.push_back(room);
        // 30 small props in a 6 x 5 block of the floor, alternating chairs and wall hangings.
        DataManager::RoomData layout;
        layout.id = i;
        for (int k = 0; k < 30; ++k) {
            // Integer remainder and division give column and row: k = 7 is column 1, row 1, so 3
            // units left of the room's centre line at y = 1.1. The block runs from -4.5 to 3
            // across and from 0.4 to 3.2 up.
            const float x = scenes::kRoomSpacing * static_cast<float>(i) - 4.5f + 1.5f * static_cast<float>(k % 6);
            const float y = 0.4f + 0.7f * static_cast<float>(k / 6);
            const auto c = k % 2 == 0 ? Zet::PropClass::Chair : Zet::PropClass::WallHanging;
            // For k = 7 in room 0 the entry reads "0+7+3+(-3.000000, 1.100000, 0)", as
            // std::to_string writes a float with six decimals.
            layout.props[c].push_back("0+" + std::to_string(k) + "+" + std::to_string(k % 4) + "+(" + std::to_string(x) + ", " +
                                      std::to_string(y) + ", 0)");
        }
        manager->roomDatas.push_back(layout);
    }
    manager->propDictionary[Zet::PropClass::Chair] = {propTemplate()};
    manager->propDictionary[Zet::PropClass::WallHanging] = {propTemplate()};

    auto* walkable = engine::GameObject::create("Walkable");
    walkable->transform()->setPosition({21, 0, 0});
    // Centred on x = 21, the box covers x from -7 to 49 and y from -6 to 6.
    walkable->addComponent<engine::BoxCollider2D>()->setSize({56, 12});
    walkable->addComponent<engine::NavModifier>();
    auto* surface = engine::GameObject::create("NavSurface")->addComponent<engine::NavSurface2D>();
    manager->Surface2D = surface;
    // The manager is disabled before its object becomes active, and Load is called by hand
    // instead. The mesh is built last, after whatever Load has added to the rooms.
    manager->setEnabled(false);
    house->setActive(true);
    manager->Load();
    surface->buildNavMesh();

    auto* pathObject = engine::GameObject::create("Path");
    auto* path = pathObject->addComponent<engine::PathCurve>();
    path->setPoints({{-8, -4, 0}, {50, -4, 0}, {50, 5, 0}, {-8, 5, 0}}, true);

    // The name must already be registered as a template, because the result of find is used
    // directly; BM_HomeFrame registers them ahead of the boot.
    auto spawn = [](std::string_view name, engine::Vec3 at, engine::Transform* parent) {
        engine::GameObject* go = engine::Template::find(std::string(name))->instantiate(parent);
        go->transform()->setPosition(at);
        return go;
    };
    manager->character = spawn(scenes::kAvatarTemplate, {0, 2, 0}, manager->listRooms[0]->transform())->getComponent<MainCharacter>();
    for (int i = 0; i < 8; ++i) {
        auto* npc = spawn(scenes::kWalkerTemplate, {-8.0f + 6.0f * static_cast<float>(i), -4, 0}, nullptr)->getComponent<NPCsUtilitis>();
        npc->pathCreator = path;
        // Visitors 1, 3, 5 and 7 go to rooms 0, 1, 2 and 3 through i / 2; the even ones stay at
        // the path's lower edge, y = -4. The local position is set after the new parent, so it
        // counts from the room and replaces the spawn point.
        if (i % 2 == 1) {
            npc->movingType = NPCsUtilitis::MovingType::Patrolling;
            npc->roomId = i / 2;
            npc->transform()->setParent(manager->listRooms[static_cast<std::size_t>(i / 2)]->transform());
            npc->transform()->setLocalPosition({0, 2, 0});
        }
    }
}

void BM_HomeFrame(benchmark::State& state) {
    engine::Engine e(benchConfig());
    scenes::registerCostumeTemplates();
    scenes::registerCharacterTemplates();
    scenes::registerHomeTemplates();
    // Written before the boot, so the scene finds the value from its first frame.
    engine::Prefs::setInt("Tutorial", 4);
    e.scenes().add("Home", buildHouse);
    e.boot(0);
    e.stepFrames(5, kFrame);
    // The patrols are started by hand after the first few frames, then get 60 frames, one second
    // of game time, to be under way before timing begins.
    for (auto* npc : engine::findObjectsOfType<NPCsUtilitis>())
        if (npc->movingType == NPCsUtilitis::MovingType::Patrolling) npc->StartAIStateMachine();
    e.stepFrames(60, kFrame);
    for (auto _ : state) e.step(kFrame);
    // Counted after the loop, so a run that lost some of its eight visitors shows it.
    state.counters["visitors"] = static_cast<double>(engine::findObjectsOfType<NPCsUtilitis>().size());
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

// The game's own home scene after the splash, its start-up animations over.
void bootMainScene(engine::Engine& e) {
    scenes::registerAll(e, scenes::kHomeScene);
    e.boot();
    // Steps until the home scene is active, for at most 1,800 frames or 30 seconds of game time.
    // Reaching the limit raises no error, which is why BM_MainSceneStep puts the active scene's
    // name in its label.
    for (int i = 0; i < 60 * 30 && e.scenes().activeScene().name != scenes::kHomeScene; ++i) e.step(kFrame);
    e.stepFrames(60 * 5, kFrame);
}

void BM_MainSceneStep(benchmark::State& state) {
    engine::Engine e(benchConfig());
    bootMainScene(e);
    for (auto _ : state) e.step(kFrame);
    state.SetLabel(e.scenes().activeScene().name);
}
BENCHMARK(BM_MainSceneStep)->Unit(benchmark::kMicrosecond);

void BM_MainSceneDrawLists(benchmark::State& state) {
    engine::Engine e(benchConfig());
    bootMainScene(e);
    std::size_t items = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter holds the items of one frame and not the sum over all
        // iterations.
        items = 0;
        for (engine::Camera* c : engine::Camera::allCameras()) {
            engine::DrawContext context;
            context.camera = c;
            context.cullingMask = c->cullingMask();
            items += engine::Rendering::collect(context).items().size();
        }
        // A context without a camera collects the overlays, which belong to none of the cameras
        // above.
        items += engine::Rendering::collect(engine::DrawContext{}).items().size();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_MainSceneDrawLists)->Unit(benchmark::kMicrosecond);

// The home scene is the busiest one: its screen frame on one drawing thread, and beside it a
// memcpy of the pixels that frame covers.
void BM_MainSceneRenderScreen(benchmark::State& state) {
    engine::Engine e(benchConfig());
    bootMainScene(e);
    engine::Rendering::setDrawThreads(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Rendering::renderScreen().pixels().data());
    state.counters["covered_px"] = bench::coveredPixels();
    // Undoes the single thread set above, which would otherwise carry over into later benchmarks.
    engine::Rendering::setDrawThreads(0);
}
BENCHMARK(BM_MainSceneRenderScreen)->Unit(benchmark::kMillisecond);

void BM_MainSceneMemcpyOfTheCoveredPixels(benchmark::State& state) {
    engine::Engine e(benchConfig());
    // Booted just as for the render benchmark, so the number of pixels to copy comes from a scene
    // settled in the same way.
    bootMainScene(e);
    bench::copyPixels(state, bench::coveredPixels());
}
BENCHMARK(BM_MainSceneMemcpyOfTheCoveredPixels)->Unit(benchmark::kMillisecond);
void BM_OnlyBackground(benchmark::State& state) {
    engine::Engine e(benchConfig());
    bootMainScene(e);
    // Leaves on just the renderers at order -1000 and then switches off the canvases, so the time
    // can be set against that of the full screen frame.
    for (auto* r : engine::findObjectsOfType<engine::Renderer>()) if (r->sortingOrder() != -1000) r->setEnabled(false);
    for (auto* c : engine::findObjectsOfType<engine::Canvas>()) c->gameObject()->setActive(false);
    engine::Rendering::setDrawThreads(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Rendering::renderScreen().pixels().data());
}
BENCHMARK(BM_OnlyBackground)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
