#include <gtest/gtest.h>

#include "engine/core/engine_internal.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

class SystemTest : public EngineTest {};

// Modules register their step on first use, which can happen inside another module's step.
TEST_F(SystemTest, SystemAddedDuringAStepDoesNotRepeatTheRunningOne) {
    int runs = 0, early = 0;
    bool added = false;
    engine::internal::hooks(engine()).addSystem(engine::Phase::Update, [&] {
        ++runs;
        if (!added) {
            added = true;
            engine::internal::hooks(engine()).addSystem(engine::Phase::EarlyUpdate, [&] { ++early; });
        }
    });
    step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(early, 0);
    step();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(early, 1);
}

}  // namespace

namespace {

struct Inner {
    int value = 7;
};
// Its constructor makes per-run state of another type, which grows the engine's per-run list.
struct Outer {
    Outer() : inner(&engine::Engine::current().perRun<Inner>()) {}
    Inner* inner;
};

TEST_F(SystemTest, PerRunStateMayMakeOtherPerRunStateWhileBeingMade) {
    Outer& outer = engine().perRun<Outer>();
    EXPECT_EQ(&engine().perRun<Outer>(), &outer);  // made once, and kept
    EXPECT_EQ(outer.inner, &engine().perRun<Inner>());
    EXPECT_EQ(outer.inner->value, 7);
}

}  // namespace
