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
