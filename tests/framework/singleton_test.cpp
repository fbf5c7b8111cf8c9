/*
 * Checks when a singleton component comes into being, which copy wins when there are two, and when
 * the accessor answers null. The tests boot scenes by index through the engine fixture, advance
 * frames with step() and end a run with quit(). Two kinds of probe are contrasted: one is created
 * on demand and lives in the persistent scene, the other exists only while a loaded scene holds
 * it. The last test covers the plain holder, which shares an ordinary object through shared_ptr.
 */
#include <gtest/gtest.h>

#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Korbit/Runtime/Patterns/Singleton/MonoUISingleton.h"
#include "Korbit/Runtime/Patterns/Singleton/Singleton.h"
#include "Vantel/Runtime/Patterns/Singleton/Singleton.h"
#include "core_test_support.h"

using namespace engine;
using framework_tests::PersistentProbe;
using framework_tests::SceneProbe;
using testing_support::EngineTest;

namespace {

class SingletonTest : public EngineTest {
protected:
    // Two scenes: "WithProbes" holds the given number of scene-bound probes, "Empty" none.
    void addScenes(int probes) {
        // The builder runs again at each load of the scene, so a later loadScene makes fresh
        // probes. The count is captured by value because this call has returned by then.
        engine().scenes().add("WithProbes", [probes] {
            for (int i = 0; i < probes; ++i) GameObject::create("probe " + std::to_string(i))->addComponent<SceneProbe>();
        });
        // Added second, so its index is 1: boot(1) starts without probes, boot(0) with them.
        engine().scenes().add("Empty", [] {});
    }
};

TEST_F(SingletonTest, FirstUseCreatesAnObjectNamedAfterTheTypeThatSurvivesLoads) {
    addScenes(0);
    engine().boot(1);
    PersistentProbe* probe = PersistentProbe::instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject()->name(), "Game.PersistentProbe");
    EXPECT_EQ(probe->created, 1);
    EXPECT_TRUE(PersistentProbe::hasInstance());
    EXPECT_EQ(PersistentProbe::instance(), probe);

    engine().scenes().loadScene("WithProbes");
    step();
    EXPECT_TRUE(probe->alive());
    EXPECT_EQ(PersistentProbe::instance(), probe);
    EXPECT_EQ(probe->gameObject()->scene(), engine().scenes().persistentScene());
}

TEST_F(SingletonTest, InstanceFindsAnExistingComponentBeforeCreating) {
    auto* go = GameObject::create("already here");
    auto* existing = go->addComponent<PersistentProbe>();
    EXPECT_EQ(PersistentProbe::instance(), existing);
    // A count of one shows that instance() made no second object on the way to the existing one.
    EXPECT_EQ(engine().findObjectsOfType<PersistentProbe>(false).size(), 1u);
}

TEST_F(SingletonTest, SecondInstanceInASceneDestroysItsWholeObject) {
    addScenes(2);
    engine().boot(0);
    auto probes = engine().findObjectsOfType<SceneProbe>(true);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->gameObject()->name(), "probe 0");
    EXPECT_EQ(SceneProbe::instance(), probes[0]);
    // The duplicate component is out of the search results straight after boot, but its object is
    // only required to be gone after a frame.
    step();
    int survivors = 0;
    for (GameObject* root : engine().rootObjects(engine().scenes().activeScene().id))
        survivors += root->name() == "probe 1";
    EXPECT_EQ(survivors, 0);
}

TEST_F(SingletonTest, SceneBoundInstanceIsNullAfterItsSceneUntilAnotherSceneHoldsOne) {
    addScenes(1);
    engine().boot(0);
    SceneProbe* first = SceneProbe::instance();
    ASSERT_NE(first, nullptr);
    const auto firstId = first->instanceId();
    // A handle can still be tested once its object is destroyed, while the raw pointer would
    // dangle. The id is copied early for the same reason.
    Handle<SceneProbe> firstHandle = first;

    engine().scenes().loadScene("Empty");
    step();
    EXPECT_FALSE(firstHandle);
    EXPECT_TRUE(SceneProbe::isDestroyed());
    // A scene-bound type is not created on demand: with no probe in the scene the answer stays
    // null.
    EXPECT_EQ(SceneProbe::instance(), nullptr);
    EXPECT_EQ(engine().findObjectOfType<SceneProbe>(true), nullptr);

    engine().scenes().loadScene("WithProbes");
    step();
    SceneProbe* second = SceneProbe::instance();
    ASSERT_NE(second, nullptr);
    // Ids are compared, not addresses, since a new object may reuse freed memory.
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_FALSE(SceneProbe::isDestroyed());
}

TEST_F(SingletonTest, NothingIsHandedOutOrCreatedOnceTheAppQuits) {
    ASSERT_NE(PersistentProbe::instance(), nullptr);
    engine().quit();
    EXPECT_EQ(PersistentProbe::instance(), nullptr);
    // Also a type that never had an instance.
    EXPECT_EQ(SceneProbe::instance(), nullptr);
    // Shows that neither call above created anything after the quit.
    EXPECT_EQ(engine().objectCount(), 0u);
}

TEST_F(SingletonTest, InstanceAskedDuringQuitIsNullForTypesWhoseQuitStepRan) {
    PersistentProbe::instance();
    Korbit::MonoCallback* hub = Korbit::MonoCallback::instance();
    bool probeNull = false, hubNull = false;
    // This listener runs while quit() is still in progress. Both types already answer null by
    // then, even the hub whose event is being raised, so a listener has to use pointers taken
    // beforehand.
    hub->eventApplicationQuit.add([&] {
        probeNull = PersistentProbe::instance() == nullptr;
        hubNull = Korbit::MonoCallback::instance() == nullptr;
    });
    engine().quit();
    EXPECT_TRUE(probeNull);
    EXPECT_TRUE(hubNull);
}

TEST_F(SingletonTest, EachRunHasItsOwnInstances) {
    PersistentProbe::instance();
    engine().quit();
    restart();
    PersistentProbe* after = PersistentProbe::instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->created, 1);
}

// A single instance on the UI cached-component base.
class UIProbe : public Korbit::MonoUISingleton<UIProbe> {
public:
    static std::string_view FullName() { return "Game.UIProbe"; }
};

TEST_F(SingletonTest, UISingletonFollowsTheSameRules) {
    UIProbe* probe = UIProbe::instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject()->name(), "Game.UIProbe");
    EXPECT_EQ(probe->gameObject()->scene(), engine().scenes().persistentScene());
    auto* duplicate = GameObject::create("second ui probe");
    // The second component takes its whole object down inside addComponent; no frame is needed
    // before alive() turns false.
    duplicate->addComponent<UIProbe>();
    EXPECT_FALSE(duplicate->alive());
    EXPECT_EQ(UIProbe::instance(), probe);
    engine().quit();
    EXPECT_EQ(UIProbe::instance(), nullptr);
}

struct Counter {
    int value = 0;
};

TEST_F(SingletonTest, PlainSingletonIsMadeOnFirstUseAndReplacedBySetInstance) {
    // This shared_ptr keeps the counter alive after the singleton lets go of it.
    auto first = Korbit::Singleton<Counter>::instance();
    first->value = 7;
    EXPECT_EQ(Korbit::Singleton<Counter>::instance()->value, 7);
    // The other build holds its own.
    EXPECT_EQ(Vantel::Singleton<Counter>::instance()->value, 0);

    // Null empties the slot, so the next instance() makes a new Counter at 0 while first still
    // holds 7.
    Korbit::Singleton<Counter>::SetInstance(nullptr);
    EXPECT_EQ(Korbit::Singleton<Counter>::instance()->value, 0);
    EXPECT_EQ(first->value, 7);

    auto mine = std::make_shared<Counter>();
    mine->value = 3;
    Korbit::Singleton<Counter>::SetInstance(mine);
    EXPECT_EQ(Korbit::Singleton<Counter>::instance(), mine);
}

}  // namespace
