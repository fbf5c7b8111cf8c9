/*
 * Steps a real engine frame by frame and checks which component callbacks fire, in what order and
 * at which call. Probes write each callback as a "tag:name" line into a journal owned by the
 * fixture, and taking the journal empties it, so every comparison covers just what happened since
 * the last one. Some callbacks run inside the call that causes them, such as awake on adding a
 * component, while start, updates and destruction wait for a step. The later tests leave the
 * journal aside and check error handling, weak handles, object lookup, clocks, transforms and
 * angle conversion through the objects themselves.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Borrowed pointer to the running fixture's vector. It is null outside a Journal test, and note()
// then drops the event.
std::vector<std::string>* g_events = nullptr;

// Writes every callback it gets into the shared journal.
class Probe : public Component {
public:
    std::string tag = "p";
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { note(f ? "focus" : "blur"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

class Journal : public EngineTest {
protected:
    // The base class and the vector are built before this body runs, so the pointer is valid from
    // here on. The destructor clears it before the vector goes, so a probe called during the base
    // fixture's teardown writes nowhere.
    Journal() { g_events = &events; }
    ~Journal() override { g_events = nullptr; }
    // Moves the lines out and leaves an empty vector at the same address, so g_events stays valid.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Journal, ComponentLifecycleRunsInOrder) {
    auto* go = GameObject::create("a");
    auto* p = go->addComponent<Probe>();
    EXPECT_EQ(take(), (V{"p:awake", "p:enable"}));
    step(0.02f);
    // 0.02 is one full fixed step, which is why "fixed" appears. Start comes before it, so
    // fixedUpdate can rely on what start set up.
    EXPECT_EQ(take(), (V{"p:start", "p:fixed", "p:update", "p:late"}));
    go->setActive(false);
    EXPECT_EQ(take(), (V{"p:disable"}));
    step(0.02f);
    EXPECT_TRUE(take().empty());
    go->setActive(true);
    EXPECT_EQ(take(), (V{"p:enable"}));
    p->setEnabled(false);
    EXPECT_EQ(take(), (V{"p:disable"}));
    p->setEnabled(true);
    // Drops the "enable" line, so that the emptiness check after destroy sees just what destroy
    // itself causes.
    take();
    destroy(go);
    // The handle turns false as soon as destroy is called, although onDisable and onDestroy run
    // only during the next step.
    EXPECT_FALSE(Handle<Probe>(p));
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    step(0.02f);
    EXPECT_EQ(take(), (V{"p:disable", "p:destroy"})) << "a destroyed object gets no more updates";
}

TEST_F(Journal, StartRunsAfterTheCreatorHasSetFields) {
    auto* p = GameObject::create("a")->addComponent<Probe>();
    // awake and onEnable have already run inside addComponent with the tag "p", while start has
    // not, so it is the first callback to see the new tag.
    p->tag = "set-later";
    step();
    EXPECT_EQ(take(), (V{"p:awake", "p:enable", "set-later:start", "set-later:update", "set-later:late"}));
}

TEST_F(Journal, InactiveObjectAwakesOnFirstActivation) {
    auto* go = GameObject::create("a");
    go->setActive(false);
    // On an inactive object even awake is held back. The first activation then delivers awake and
    // enable together, without a step.
    go->addComponent<Probe>();
    step();
    EXPECT_TRUE(take().empty());
    go->setActive(true);
    EXPECT_EQ(take(), (V{"p:awake", "p:enable"}));
}

TEST_F(Journal, DisabledComponentAwakesButDoesNotStart) {
    auto* go = GameObject::create("a");
    go->setActive(false);
    auto* p = go->addComponent<Probe>();
    // Disabled while the object is still inactive, so activation brings awake alone. Enable and
    // start follow once the component itself is switched on.
    p->setEnabled(false);
    go->setActive(true);
    // The two steps add up to 0.01, less than one fixed step of 0.02, so no "fixed" line is
    // expected.
    step(0.005f);
    EXPECT_EQ(take(), (V{"p:awake"}));
    p->setEnabled(true);
    step(0.005f);
    EXPECT_EQ(take(), (V{"p:enable", "p:start", "p:update", "p:late"}));
}

TEST_F(Journal, ChildrenFollowTheirParentsActiveFlag) {
    auto* parent = GameObject::create("parent");
    auto* child = GameObject::create("child");
    child->transform()->setParent(parent->transform());
    child->addComponent<Probe>()->tag = "c";
    // The awake and enable lines carry the tag "p", since "c" was set after addComponent returned.
    // They are dropped here.
    take();
    parent->setActive(false);
    // The parent's flag changes the effective state but not the child's own flag, which is how the
    // child comes back when the parent does.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (V{"c:disable"}));
    parent->setActive(true);
    EXPECT_EQ(take(), (V{"c:enable"}));
    // Moving under an inactive parent deactivates too.
    auto* off = GameObject::create("off");
    off->setActive(false);
    child->transform()->setParent(off->transform());
    EXPECT_EQ(take(), (V{"c:disable"}));
}

TEST_F(Journal, ApplicationEventsReachEveryLiveComponentInCreationOrder) {
    GameObject::create("a")->addComponent<Probe>()->tag = "a";
    auto* b = GameObject::create("b");
    b->addComponent<Probe>()->tag = "b";
    b->setActive(false);  // awoken, then switched off: still hears app events
    take();
    engine().pause(true);
    engine().pause(false);
    engine().focus(false);
    EXPECT_EQ(take(), (V{"a:pause", "b:pause", "a:resume", "b:resume", "a:blur", "b:blur"}));
    engine().quit();
    auto quitEvents = take();
    // Stops the test before a short vector is indexed. Only the first two entries are compared, so
    // quitting may journal more after them.
    ASSERT_GE(quitEvents.size(), 2u);
    EXPECT_EQ(quitEvents[0], "a:quit");
    EXPECT_EQ(quitEvents[1], "b:quit");
    EXPECT_TRUE(engine().hasQuit());
}

namespace {
class Thrower : public Component {
public:
    int updates = 0;
    void update() override {
        // Counted before the throw, so the number shows how often the engine called in, even
        // though no call returns normally.
        ++updates;
        throw std::runtime_error("boom");
    }
};
class Counter : public Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};
}  // namespace

TEST_F(EngineTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Log::Capture log;
    auto* t = GameObject::create("Exploder")->addComponent<Thrower>();
    auto* c = GameObject::create("Steady")->addComponent<Counter>();
    frames(3);
    // Three calls in three frames show that a throw does not disable the component. Counter was
    // created after it and still gets its update in the same frames, and each error names the
    // object that threw.
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(log.count(LogLevel::Error, "Exploder"), 3);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(EngineTest, WeakHandlesReadAbsentOnceDestroyed) {
    auto* go = GameObject::create("a");
    auto* c = go->addComponent<Counter>();
    Handle<GameObject> hg(go);
    Handle<Counter> hc(c);
    // A handle converted to the base type follows the same component, so it turns false together
    // with the other two.
    Handle<Component> base = hc;
    EXPECT_TRUE(hg && hc && base);
    destroy(go);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(base);
    // Access through an absent handle throws instead of reading the destroyed component. get()
    // gives null, so it suits code that wants to test first.
    EXPECT_THROW((void)hc->updates, NullReferenceError);
    step();
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(findObjectOfType<Counter>(), nullptr);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::create("a");
    auto* c = go->addComponent<Counter>();
    destroy(c);
    // The lookup leaves the component out at once, before the step that ends its frame.
    EXPECT_EQ(go->getComponent<Counter>(), nullptr);
    step();
    EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    auto* a = GameObject::create("a");
    a->addComponent<Counter>();
    a->setActive(false);
    auto* b = GameObject::create("b")->addComponent<Counter>();
    EXPECT_EQ(findObjectOfType<Counter>(), b);
    // With true, inactive objects count as well, and the one created first is returned.
    EXPECT_EQ(findObjectOfType<Counter>(true)->gameObject(), a);
    EXPECT_EQ(findObjectsOfType<Counter>().size(), 1u);
}

TEST_F(EngineTest, FixedUpdateRunsOnItsOwnAccumulator) {
    struct Fixed : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    auto* f = GameObject::create("a")->addComponent<Fixed>();
    step(0.0f);  // start
    // Each frame holds two and a half fixed steps, so the remainder has to carry over: 0.05 gives
    // 2 steps and leaves 0.01, then 0.06 gives 3. Dropping the remainder would give 20 instead of
    // 25.
    frames(10, 0.05f);  // half a second: 25 fixed steps of 0.02
    EXPECT_EQ(f->fixed, 25);
    Time::setTimeScale(0);
    frames(10, 0.05f);
    EXPECT_EQ(f->fixed, 25) << "no fixed steps at time scale 0";
}

TEST_F(EngineTest, TimeScaleSplitsScaledAndUnscaledTime) {
    Time::setTimeScale(0.5f);
    // Ten frames of 0.1 make 1.0 unscaled second, and half of that, 0.5, in scaled time.
    frames(10, 0.1f);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 10);
}

TEST_F(EngineTest, WallClockCanBeSetAndAdvancesWithEngineTime) {
    auto t0 = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    Clock::set(t0);
    Clock::setLocalOffset(std::chrono::hours(7));
    // Four frames of half a second. Both values are exact in binary, so the clock can be compared
    // for equality. The local offset shifts localNow and leaves utcNow alone.
    seconds(2.0f, 0.5f);
    EXPECT_EQ(Clock::utcNow() - t0, std::chrono::seconds(2));
    EXPECT_EQ(Clock::localNow() - Clock::utcNow(), std::chrono::hours(7));
}

TEST_F(EngineTest, TransformsComposeWithTheirParents) {
    auto* parent = GameObject::create("parent");
    auto* child = GameObject::create("child");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    parent->transform()->setLocalScale({2, 2, 1});
    // false keeps the child's local values, so it takes on the parent's rotation and scale. Its
    // local (1,0,0) is scaled to (2,0,0), turned by 90 degrees to (0,2,0) and moved to (10,2,0).
    child->transform()->setParent(parent->transform(), false);
    child->transform()->setLocalPosition({1, 0, 0});
    Vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
    // Re-parenting keeps the world position by default.
    child->transform()->setParent(nullptr);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
    // Sibling order.
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    a->transform()->setParent(parent->transform());
    b->transform()->setParent(parent->transform());
    // The earlier child was detached above, so a and b are the only children. Moving b to the
    // front gives it index 0 and pushes a to 1.
    b->transform()->setAsFirstSibling();
    EXPECT_EQ(parent->transform()->getChild(0), b->transform());
    EXPECT_EQ(a->transform()->getSiblingIndex(), 1);
    EXPECT_EQ(parent->transform()->find("a"), a->transform());
}

TEST(MathTest, EulerAnglesSurviveAQuaternionRoundTrip) {
    // Angles come back in the range from 0 up to 360, so 270 must not return as -90. x stays well
    // below 90, where Euler angles stop being unique.
    for (Vec3 e : {Vec3{0, 0, 45}, Vec3{30, 0, 0}, Vec3{0, 60, 0}, Vec3{10, 20, 30}, Vec3{0, 0, 270}}) {
        Vec3 back = Quat::euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}
