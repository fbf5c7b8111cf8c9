// Each frame phase calls only the components whose class overrides its callback, in creation
// order, with the lifecycle's rules for components added or destroyed during the pass; and the
// engine's own casts answer as dynamic_cast would.

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

std::vector<std::string>* g_log = nullptr;
void note(const std::string& line) {
    if (g_log) g_log->push_back(line);
}

class UpdateOnly : public Component {
public:
    std::string tag;
    void update() override { note(tag + ":update"); }
};
class LateOnly : public Component {
public:
    std::string tag;
    void lateUpdate() override { note(tag + ":late"); }
};
class Silent : public Component {};
// Inherits an update from its parent class and adds a fixed step.
class Derived : public UpdateOnly {
public:
    void fixedUpdate() override { note(tag + ":fixed"); }
};
// Makes a new component and destroys another while it updates.
class Meddler : public Component {
public:
    std::string tag;
    UpdateOnly* victim = nullptr;
    bool done = false;
    void update() override {
        note(tag + ":update");
        if (done) return;
        done = true;
        auto* added = gameObject()->addComponent<UpdateOnly>();
        added->tag = "added";
        destroy(victim);
    }
};

class PhaseDispatchTest : public EngineTest {
protected:
    PhaseDispatchTest() { g_log = &log; }
    ~PhaseDispatchTest() override { g_log = nullptr; }
    template <class T>
    T* make(const std::string& tag) {
        auto* c = GameObject::create(tag)->addComponent<T>();
        if constexpr (!std::is_same_v<T, Silent>) c->tag = tag;
        return c;
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(PhaseDispatchTest, EachPhaseCallsItsOverridersInCreationOrder) {
    make<UpdateOnly>("a");
    make<Silent>("s");
    make<LateOnly>("b");
    make<Derived>("d");
    make<UpdateOnly>("c");
    step(0.02f);  // one fixed step
    EXPECT_EQ(take(), (Lines{"d:fixed", "a:update", "d:update", "c:update", "b:late"}));
    step(0.005f);  // below the fixed step from here on
    EXPECT_EQ(take(), (Lines{"a:update", "d:update", "c:update", "b:late"}));
    // Classes already known to keep a default still get the phases they override.
    make<LateOnly>("e");
    make<UpdateOnly>("f");
    step(0.005f);
    EXPECT_EQ(take(), (Lines{"a:update", "d:update", "c:update", "f:update", "b:late", "e:late"}));
}

TEST_F(PhaseDispatchTest, AddedDuringAPassJoinsAfterItAndDestroyedIsSkippedAtOnce) {
    auto* meddler = make<Meddler>("m");
    auto* victim = make<UpdateOnly>("v");
    make<UpdateOnly>("w");
    meddler->victim = victim;
    step(0.01f);
    EXPECT_EQ(take(), (Lines{"m:update", "w:update"}));
    step(0.01f);
    EXPECT_EQ(take(), (Lines{"m:update", "w:update", "added:update"}));
}

TEST_F(PhaseDispatchTest, DisabledAndReenabledComponentsKeepTheirPlace) {
    auto* a = make<UpdateOnly>("a");
    make<UpdateOnly>("b");
    step(0.01f);
    take();
    a->setEnabled(false);
    step(0.01f);
    EXPECT_EQ(take(), (Lines{"b:update"}));
    a->setEnabled(true);
    step(0.01f);
    EXPECT_EQ(take(), (Lines{"a:update", "b:update"}));
    a->gameObject()->setActive(false);
    step(0.01f);
    a->gameObject()->setActive(true);
    step(0.01f);
    EXPECT_EQ(take(), (Lines{"b:update", "a:update", "b:update"}));
}

// Casts through multiple inheritance, where the interface sits away from the object's start.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int heard() const = 0;
};
class Other {
public:
    virtual ~Other() = default;
    int pad = 7;
};
class Both : public Component, public Other, public Listener {
public:
    int heard() const override { return 42; }
};
class Plain : public Component {};

TEST_F(PhaseDispatchTest, ComponentCastsAnswerAsDynamicCast) {
    auto* go = GameObject::create("x");
    auto* plain = go->addComponent<Plain>();
    auto* both = go->addComponent<Both>();
    for (int round = 0; round < 2; ++round) {  // learnt on the first, read from the table after
        Component* c = both;
        EXPECT_EQ(componentCast<Listener>(c), dynamic_cast<Listener*>(c));
        EXPECT_EQ(componentCast<Listener>(c)->heard(), 42);
        EXPECT_EQ(componentCast<Other>(c), dynamic_cast<Other*>(c));
        EXPECT_EQ(componentCast<Both>(c), both);
        EXPECT_EQ(componentCast<Listener>(static_cast<Component*>(plain)), nullptr);
        EXPECT_EQ(componentCast<Transform>(static_cast<Component*>(plain)), nullptr);
        EXPECT_EQ(componentCast<Transform>(go->transform()), go->transform());
        EXPECT_EQ(go->getComponent<Listener>(), static_cast<Listener*>(both));
        EXPECT_EQ(go->getComponents<Component>().size(), 3u);
    }
    EXPECT_EQ(plain->classIndex() == both->classIndex(), false);
    EXPECT_EQ(GameObject::create("y")->addComponent<Both>()->classIndex(), both->classIndex());
}

}  // namespace
