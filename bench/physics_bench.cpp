// 2D physics over a field of colliders: a fixed step with moving bodies and a share of triggers,
// and point queries. The step's floor is one look at every collider's world box (what any step
// must touch); a point query's floor is one exact point-in-shape test.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/trigger_handler.h"
#include "floor.h"

namespace {

class Counter : public engine::Component, public engine::TriggerHandler2D {
public:
    int enters = 0;
    void onTriggerEnter2D(engine::Collider2D*) override { ++enters; }
};

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench-physics";
    return c;
}

// n boxes and circles spread so that each touches a few others; one in ten rides a kinematic body,
// `triggerPercent` of them are triggers.
struct Field {
    std::vector<engine::Collider2D*> colliders;
    float side = 0;

    Field(int n, int triggerPercent) {
        std::mt19937 random(7);
        side = 1.6f * std::sqrt(static_cast<float>(n));
        std::uniform_real_distribution<float> at(-side / 2, side / 2), size(0.4f, 1.4f), speed(-3, 3);
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::create("c");
            go->transform()->setPosition({at(random), at(random), 0});
            engine::Collider2D* c = nullptr;
            if (i % 2 == 0) {
                auto* box = go->addComponent<engine::BoxCollider2D>();
                box->setSize({size(random), size(random)});
                c = box;
            } else {
                auto* circle = go->addComponent<engine::CircleCollider2D>();
                circle->setRadius(size(random) / 2);
                c = circle;
            }
            c->setIsTrigger(i % 100 < triggerPercent);
            if (c->isTrigger()) go->addComponent<Counter>();
            if (i % 10 == 0) {
                auto* body = go->addComponent<engine::Rigidbody2D>();
                body->setBodyType(engine::RigidbodyType2D::Kinematic);
                body->setVelocity({speed(random), speed(random)});
            }
            colliders.push_back(c);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    engine::Engine e(benchConfig());
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    e.stepFrames(3, 0.02f);
    auto step = [&] { e.step(0.02f); };  // one fixed step a frame
    float sink = 0;
    auto floor = [&] {
        for (engine::Collider2D* c : field.colliders) sink += c->worldBox().x;
        benchmark::DoNotOptimize(sink);
    };
    for (auto _ : state) step();
    bench::againstFloor(state, step, floor, state.range(0) >= 10000 ? 3 : 20, 9);
}
BENCHMARK(BM_PhysicsStep)
    ->Args({1000, 0})
    ->Args({1000, 10})
    ->Args({10000, 0})
    ->Args({10000, 10})
    ->ArgNames({"colliders", "triggerPercent"})
    ->Unit(benchmark::kMicrosecond);

void BM_OverlapPointField(benchmark::State& state) {
    engine::Engine e(benchConfig());
    Field field(static_cast<int>(state.range(0)), 10);
    e.step(0.02f);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-field.side / 2, field.side / 2);
    std::vector<engine::Vec2> points(256);
    for (auto& p : points) p = {at(random), at(random)};
    std::size_t i = 0, j = 0;
    auto query = [&] { benchmark::DoNotOptimize(engine::Physics2D::overlapPoint(points[i++ % points.size()])); };
    auto floor = [&] {
        benchmark::DoNotOptimize(field.colliders[j % field.colliders.size()]->overlapPoint(points[j % points.size()]));
        ++j;
    };
    for (auto _ : state) query();
    bench::againstFloor(state, query, floor, 2000);
}
BENCHMARK(BM_OverlapPointField)->Arg(1000)->Arg(10000)->ArgName("colliders")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
