#include <memory>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Makes a new object from its destroy callback, as a lazily created single instance may.
class SpawnsOnDestroy : public Component {
public:
    void onDestroy() override { GameObject::create("made during teardown"); }
};

TEST(EngineTeardown, ObjectsMadeByDestroyCallbacksAreTornDownToo) {
    testing_support::TempDir dir;
    EngineConfig config;
    config.dataPath = dir.path();
    auto engine = std::make_unique<Engine>(config);
    for (int i = 0; i < 64; ++i) GameObject::create("spawner")->addComponent<SpawnsOnDestroy>();
    engine.reset();
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace

namespace {

// Per-run state whose destructor reaches state made after it, as a pool holding templates does.
struct ReachesLaterState {
    ~ReachesLaterState();
};
struct MadeLater {
    int value = 1;
};
ReachesLaterState::~ReachesLaterState() { Engine::current().perRun<MadeLater>().value = 2; }

TEST(EngineTeardown, PerRunStateMayReachOtherStateWhileGoing) {
    testing_support::TempDir dir;
    EngineConfig config;
    config.dataPath = dir.path();
    auto engine = std::make_unique<Engine>(config);
    engine->perRun<ReachesLaterState>();
    // Templates made and dropped in the run reach the engine's prototype list when they go.
    auto prefab = std::make_shared<Template>("held", [](GameObject&) {});
    struct HoldsTemplate {
        std::shared_ptr<Template> prefab;
    };
    engine->perRun<HoldsTemplate>().prefab = std::move(prefab);
    engine.reset();
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace
