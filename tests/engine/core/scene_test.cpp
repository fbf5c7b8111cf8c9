/*
 * Checks how scenes are built, swapped and held back, using marker components that log their
 * callbacks. The fixture registers two scenes as builder functions; boot creates the first, and a
 * load request takes effect at the end of a step, when the old objects go and the new builder
 * runs. Awake is held until a builder has finished, and start waits for the next step. The last
 * test shows the same delayed awake for templates, together with a prototype that stays outside
 * the running world.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Points at the running fixture's log and is null otherwise, in which case markers write nothing.
std::vector<std::string>* g_log = nullptr;

class Marker : public Component {
public:
    std::string label;
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (g_log) g_log->push_back(label + ":" + what);
    }
};

// The label is set after addComponent returns. It still shows up in the awake line because the
// markers are made inside a scene builder, which holds awake back until it is done.
void makeMarker(const std::string& objectName, const std::string& label) {
    GameObject::create(objectName)->addComponent<Marker>()->label = label;
}

class Scenes : public EngineTest {
protected:
    Scenes() {
        g_log = &log;
        // Order matters here: boot loads the scene added first, and numeric loads count from 0, so
        // loadScene(1) means "Second".
        engine().scenes().add("First", [] {
            makeMarker("f1", "f1");
            makeMarker("f2", "f2");
        });
        engine().scenes().add("Second", [] { makeMarker("s1", "s1"); });
    }
    ~Scenes() override { g_log = nullptr; }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Scenes, AllCreationStepsOfASceneRunBeforeAnyStartAndFieldsAreSetFirst) {
    engine().boot();
    EXPECT_EQ(take(), (V{"f1:awake", "f2:awake"})) << "awake sees the fields the builder set";
    step();
    EXPECT_EQ(take(), (V{"f1:start", "f2:start"}));
    EXPECT_EQ(engine().scenes().activeScene().name, "First");
}

TEST_F(Scenes, ALoadDestroysTheOldSceneBeforeCreatingTheNew) {
    engine().boot();
    step();
    take();
    std::vector<std::string> changes;
    // Added after boot, so the list holds only the change caused by the load below.
    engine().scenes().activeSceneChanged.add([&](Scene prev, Scene next) { changes.push_back(prev.name + ">" + next.name); });
    engine().scenes().loadScene("Second");
    EXPECT_TRUE(take().empty()) << "the load happens at the end of the frame";
    step();
    // Both old markers are gone before the new one awakes. Its start is missing because the load
    // comes at the end of the step, after that frame's starts.
    EXPECT_EQ(take(), (V{"f1:destroy", "f2:destroy", "s1:awake"}));
    EXPECT_EQ(changes, (V{"First>Second"}));
    step();
    EXPECT_EQ(take(), (V{"s1:start"}));
}

TEST_F(Scenes, PersistentObjectsSurviveLoads) {
    engine().boot();
    auto* keep = GameObject::create("keep");
    dontDestroyOnLoad(keep);
    engine().scenes().loadScene(1);
    step();
    EXPECT_TRUE(Handle<GameObject>(keep));
    // A kept object moves to a scene of its own, so unloading "First" does not reach it.
    EXPECT_EQ(keep->scene().name, "DontDestroyOnLoad");
}

TEST_F(Scenes, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
    engine().boot();
    step();
    take();
    auto op = engine().scenes().loadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Ten frames without permission leave the load at 0.9, with the old scene still active and
    // nothing destroyed or created.
    frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine().scenes().activeScene().name, "First");
    EXPECT_TRUE(take().empty());
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine().scenes().activeScene().name, "Second");
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
    engine().boot();
    Log::Capture capture;
    engine().scenes().loadScene("Nowhere");
    engine().scenes().loadScene(7);
    EXPECT_EQ(engine().scenes().loadSceneAsync("Nowhere"), nullptr);
    step();
    EXPECT_EQ(engine().scenes().activeScene().name, "First");
    // One error for each refused request: an unknown name, an index out of range and an unknown
    // name loaded asynchronously, which also returns null.
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

TEST_F(Scenes, StartHooksRunOnceAfterTheFirstSceneIsCreatedAndBeforeStarts) {
    int runs = 0;
    engine().addStartHook([&] {
        ++runs;
        log.push_back("hook");
    });
    engine().boot();
    step();
    engine().scenes().loadScene(1);
    step();
    EXPECT_EQ(runs, 1);
    auto got = take();
    // Only the first four lines are compared, as the second load adds more after them. The hook
    // sits between the last awake and the first start.
    EXPECT_EQ((V(got.begin(), got.begin() + 4)), (V{"f1:awake", "f2:awake", "hook", "f1:start"}));
}

TEST_F(EngineTest, TemplatesDeferCreationStepsUntilBuiltAndKeepAPrototype) {
    struct Part : Component {
        int value = 0;
        // -1 means awake has not run, which keeps that case apart from an awake that saw the
        // default value 0.
        int seenInAwake = -1;
        void awake() override { seenInAwake = value; }
    };
    Template t("Widget", [](GameObject& root) {
        // The value is set after the component is added, yet awake sees 42, because callbacks wait
        // until the builder has returned.
        root.addComponent<Part>()->value = 42;
        auto* child = GameObject::create("child");
        child->transform()->setParent(root.transform(), false);
    });
    auto* parent = GameObject::create("parent");
    GameObject* copy = t.instantiate(parent->transform());
    EXPECT_EQ(copy->name(), "Widget(Clone)");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->getComponent<Part>()->seenInAwake, 42);
    EXPECT_EQ(copy->transform()->childCount(), 1);

    GameObject* proto = t.prototype();
    ASSERT_NE(proto->getComponent<Part>(), nullptr);
    EXPECT_EQ(proto->getComponent<Part>()->seenInAwake, -1) << "a prototype never runs callbacks";
    // Even a search that includes inactive objects finds just the copy, so a prototype does not
    // turn up in lookups.
    EXPECT_EQ(findObjectsOfType<Part>(true).size(), 1u);
}
