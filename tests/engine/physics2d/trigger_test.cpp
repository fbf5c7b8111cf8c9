#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/trigger_handler.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// Writes every callback into a shared log as "<own name> +<other>" or "<own name> -<other>".
class Recorder : public Component, public TriggerHandler2D {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void onTriggerEnter2D(Collider2D* other) override { log_->push_back(name() + " +" + other->name()); }
    void onTriggerExit2D(Collider2D* other) override { log_->push_back(name() + " -" + other->name()); }

private:
    std::vector<std::string>* log_;
};

class TriggerTest : public EngineTest {
protected:
    // The run ends before the log it writes to: tearing it down still reports exits.
    ~TriggerTest() override { engine_.reset(); }

    BoxCollider2D* make(const char* name, Vec3 position, bool trigger) {
        auto* go = GameObject::create(name);
        go->transform()->setPosition(position);
        go->addComponent<Recorder>(&log);
        auto* box = go->addComponent<BoxCollider2D>();
        box->setIsTrigger(trigger);
        return box;
    }
    // One fixed step (0.02 s) exactly.
    void fixedStep() { step(0.02f); }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, MovingIntoAndOutOfATriggerEntersAndExitsOnBothSides) {
    make("zone", {0, 0, 0}, true);
    auto* mover = make("mover", {5, 0, 0}, false);
    fixedStep();
    EXPECT_TRUE(take().empty());

    mover->transform()->setPosition({0.9f, 0, 0});
    EXPECT_TRUE(take().empty());  // nothing until the fixed step
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone +mover", "mover +zone"}));
    fixedStep();
    EXPECT_TRUE(take().empty());  // staying inside says nothing

    mover->transform()->setPosition({1.1f, 0, 0});
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone -mover", "mover -zone"}));
}

TEST_F(TriggerTest, TouchingEdgesCountAndSolidsNeverTrigger) {
    make("zone", {0, 0, 0}, true);
    make("edge", {1, 0, 0}, false);
    make("solidA", {10, 0, 0}, false);
    make("solidB", {10, 0, 0}, false);
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone +edge", "edge +zone"}));
}

TEST_F(TriggerTest, ChildFollowsItsParentsMove) {
    auto* parent = GameObject::create("prop");
    auto* check = make("check", {0, 0, 0}, true);
    check->transform()->setParent(parent->transform());
    make("cell", {3, 0, 0}, true);
    fixedStep();
    EXPECT_TRUE(take().empty());
    parent->transform()->setPosition({3, 0, 0});
    fixedStep();
    EXPECT_EQ(take(), (Lines{"check +cell", "cell +check"}));
}

TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyIgnoreEachOther) {
    auto* a = make("a", {0, 0, 0}, true);
    a->gameObject()->addComponent<CircleCollider2D>();
    auto* body = a->gameObject()->addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::Kinematic);
    auto* child = make("child", {0, 0, 0}, true);
    child->transform()->setParent(a->transform());
    fixedStep();
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, DisablingTheColliderExitsAtOnceOnBothSides) {
    make("zone", {0, 0, 0}, true);
    auto* mover = make("mover", {0, 0, 0}, false);
    fixedStep();
    take();
    mover->setEnabled(false);
    EXPECT_EQ(take(), (Lines{"zone -mover", "mover -zone"}));
    fixedStep();
    EXPECT_TRUE(take().empty());
    mover->setEnabled(true);
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone +mover", "mover +zone"}));
}

TEST_F(TriggerTest, DeactivatingOrDestroyingExitsTowardTheOtherSide) {
    make("zone", {0, 0, 0}, true);
    auto* hidden = make("hidden", {0, 0, 0}, false);
    auto* doomed = make("doomed", {0, 0, 0}, false);
    fixedStep();
    take();

    hidden->gameObject()->setActive(false);
    EXPECT_EQ(take(), (Lines{"zone -hidden"}));  // an inactive object hears nothing

    destroy(doomed->gameObject());
    fixedStep();  // the frame ends with the destruction
    EXPECT_EQ(take(), (Lines{"zone -doomed"}));
    fixedStep();
    EXPECT_TRUE(take().empty());

    hidden->gameObject()->setActive(true);
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone +hidden", "hidden +zone"}));
}

TEST_F(TriggerTest, DisabledHandlersHearNothingButThePairStillCounts) {
    auto* zone = make("zone", {0, 0, 0}, true);
    zone->getComponent<Recorder>()->setEnabled(false);
    make("mover", {0, 0, 0}, false);
    fixedStep();
    EXPECT_EQ(take(), (Lines{"mover +zone"}));
}

// A handler that switches the other collider off while hearing the enter.
class Switcher : public Component, public TriggerHandler2D {
public:
    void onTriggerEnter2D(Collider2D* other) override { other->setEnabled(false); }
};

TEST_F(TriggerTest, APairEndedInsideACallbackIsNotEnteredAfterwards) {
    auto* zone = make("zone", {0, 0, 0}, true);
    zone->gameObject()->addComponent<Switcher>();
    make("mover", {0, 0, 0}, false);
    fixedStep();
    // zone hears the enter first (created first), switches mover off: the pair ends at once, and
    // mover never hears an enter it would have to pair with an exit.
    EXPECT_EQ(take(), (Lines{"zone +mover", "zone -mover"}));
}

// Throws from the callback; the engine logs it and goes on.
class Thrower : public Component, public TriggerHandler2D {
public:
    void onTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndOthersStillHear) {
    auto* zone = make("zone", {0, 0, 0}, true);
    zone->gameObject()->addComponent<Thrower>();
    make("mover", {0, 0, 0}, false);
    engine::Log::Capture capture;
    fixedStep();
    EXPECT_EQ(take(), (Lines{"zone +mover", "mover +zone"}));
    EXPECT_TRUE(capture.contains("boom"));
}

}  // namespace
