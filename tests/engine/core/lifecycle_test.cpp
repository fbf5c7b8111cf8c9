#include "support/engine_fixture.h"

using testing_support::EngineTest;

class Counter : public engine::Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};

TEST_F(EngineTest, SmokeComponentUpdates) {
    auto* go = engine::GameObject::create("a");
    auto* c = go->addComponent<Counter>();
    frames(3);
    EXPECT_EQ(c->updates, 3);
}
