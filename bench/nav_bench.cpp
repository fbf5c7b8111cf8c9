// Navigation costs on one core: rebuilding a room and a house, the main thread's part of an
// asynchronous build, a path across the house and a nav step of 20 walking agents.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/core.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics2d/collider2d.h"

namespace {

using namespace engine;

EngineConfig benchConfig() {
    EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench";
    return c;
}

void box(Vec2 centre, Vec2 size, int area) {
    auto* go = GameObject::create(area == 1 ? "Prop" : "Floor");
    go->transform()->setPosition({centre.x, centre.y, 0});
    go->addComponent<BoxCollider2D>()->setSize(size);
    go->addComponent<NavModifier>()->setArea(area);
}

// Rooms of 16 x 12 units side by side (their floors touch), 15 props each in three rows of five.
NavSurface2D* house(int rooms) {
    for (int r = 0; r < rooms; ++r) {
        float x0 = static_cast<float>(r) * 16;
        box({x0 + 8, 6}, {16, 12}, 0);
        for (int i = 0; i < 15; ++i) {
            float x = x0 + 2 + static_cast<float>(i % 5) * 3, y = 2.5f + static_cast<float>(i / 5) * 3.5f;
            box({x, y}, {i % 2 ? 1.5f : 1.0f, 1.0f}, 1);
        }
    }
    auto* s = GameObject::create("Surface")->addComponent<NavSurface2D>();
    s->setAgentRadius(0.4f);
    return s;
}

void BM_RebuildRoom(benchmark::State& state) {
    Engine e(benchConfig());
    NavSurface2D* s = house(1);
    for (auto _ : state) s->buildNavMesh();
    state.counters["polygons"] = s->polygonCount();
}
BENCHMARK(BM_RebuildRoom)->Unit(benchmark::kMillisecond);

void BM_RebuildHouse(benchmark::State& state) {
    Engine e(benchConfig());
    NavSurface2D* s = house(4);
    for (auto _ : state) s->buildNavMesh();
    state.counters["polygons"] = s->polygonCount();
}
BENCHMARK(BM_RebuildHouse)->Unit(benchmark::kMillisecond);

// The request (copying the shapes, starting the worker) plus the join that puts the mesh in use,
// timed apart from the worker itself.
void BM_AsyncBuildMainThreadPart(benchmark::State& state) {
    Engine e(benchConfig());
    NavSurface2D* s = house(4);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s->buildNavMeshAsync();
        auto t1 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // let the worker finish
        auto t2 = std::chrono::steady_clock::now();
        s->joinBuild();
        auto t3 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
    }
}
BENCHMARK(BM_AsyncBuildMainThreadPart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_PathAcrossHouse(benchmark::State& state) {
    Engine e(benchConfig());
    NavSurface2D* s = house(4);
    s->buildNavMesh();
    NavPath path;
    for (auto _ : state) {
        s->calculatePath({0.8f, 1, 0}, {63, 11, 0}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossHouse)->Unit(benchmark::kMicrosecond);

// 20 agents walking the length of the house and back; the frame step is the nav step plus the
// engine's empty frame.
void BM_NavStep20Agents(benchmark::State& state) {
    Engine e(benchConfig());
    NavSurface2D* s = house(4);
    s->buildNavMesh();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::create("Walker");
        go->transform()->setPosition({1.0f, 0.8f + static_cast<float>(i) * 0.5f, 0});
        auto* a = go->addComponent<NavAgent>();
        a->setUpdateRotation(false);
        a->setUpdateUpAxis(false);
        agents.push_back(a);
    }
    for (NavAgent* a : agents) a->setDestination({63, 12 - a->transform()->position().y, 0});
    e.step(1.0f / 60);
    for (auto _ : state) {
        e.step(1.0f / 60);
        state.PauseTiming();
        for (NavAgent* a : agents)
            if (a->remainingDistance() <= 0.01f) {
                Vec3 p = a->transform()->position();
                a->setDestination({p.x > 32 ? 1.0f : 63.0f, 12 - p.y, 0});
            }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavStep20Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
