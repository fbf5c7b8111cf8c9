/*
 * Drives an engine through frames, pauses, focus changes, scene loads and a quit, and checks how
 * the two callback hubs, the cached component references and the settings assets respond. Hub
 * tests share one journal: listeners append tagged words to it, and the order of the entries is
 * what gets compared. Asset tests run on an engine rebuilt over a temporary content folder, so an
 * asset is missing until the test writes it. The last test reads the fixture's ordinary content
 * instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Korbit/Runtime/Core/CFactory.h"
#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Mono/MonoCachedAll.h"
#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "Vantel/Runtime/Core/LFactory.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Mono/MonoCallback.h"
#include "core_test_support.h"
#include "engine/ui/rect_transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using KHub = Korbit::MonoCallback;
using VHub = Vantel::MonoCallback;

class HubTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    // Puts one listener on each of six hub events. The tag is captured by value because the
    // listeners outlive this call. The bool of a pause or focus event picks the word, so tag "a:"
    // with pause(true) records "a:pause".
    void listen(KHub* hub, const std::string& tag) {
        hub->eventUpdate.add([this, tag] { journal.push_back(tag + "update"); });
        hub->eventLateUpdate.add([this, tag] { journal.push_back(tag + "late"); });
        hub->eventFixedUpdate.add([this, tag] { journal.push_back(tag + "fixed"); });
        hub->eventApplicationPause.add([this, tag](bool p) { journal.push_back(tag + (p ? "pause" : "resume")); });
        hub->eventApplicationFocus.add([this, tag](bool f) { journal.push_back(tag + (f ? "focus" : "blur")); });
        hub->eventApplicationQuit.add([this, tag] { journal.push_back(tag + "quit"); });
    }
};

TEST_F(HubTest, RaisesEachFrameTicksInFrameOrder) {
    listen(KHub::instance(), "");
    step(0.02f);  // the start step comes first; this frame has one fixed step
    journal.clear();
    step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed", "update", "late"}));
    journal.clear();
    // A frame of 0.01 is shorter than the 0.02 that brought one fixed step, so "fixed" is missing
    // while the other two still run.
    step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "late"}));
}

TEST_F(HubTest, ListenersRunInTheOrderAdded) {
    KHub* hub = KHub::instance();
    listen(hub, "a:");
    listen(hub, "b:");
    engine().pause(true);
    engine().pause(false);
    engine().focus(false);
    // Entries are grouped by event, not by listener: both hear the pause before either hears the
    // resume.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume", "a:blur", "b:blur"}));
}

TEST_F(HubTest, QuitIsRaisedAfterTheHubsOwnQuitStep) {
    KHub* hub = KHub::instance();
    listen(hub, "");
    // Asks for the hub from inside the quit event, because a check after quit() could not show
    // whether the hub was already gone when listeners ran.
    hub->eventApplicationQuit.add([this] { journal.push_back(KHub::instance() ? "hub still there" : "hub gone"); });
    engine().quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"quit", "hub gone"}));
    EXPECT_TRUE(KHub::isDestroyed());
}

TEST_F(HubTest, ActiveSceneChangesArriveWithBothScenes) {
    engine().scenes().add("First", [] {});
    engine().scenes().add("Second", [] {});
    engine().boot(0);
    std::vector<std::pair<std::string, std::string>> changes;
    // Added after the boot, so entering "First" is not recorded and the switch to "Second" is the
    // single change counted.
    KHub::instance()->eventActiveSceneChanged.add(
        [&](Scene from, Scene to) { changes.emplace_back(from.name, to.name); });
    engine().scenes().loadScene("Second");
    step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<std::string, std::string>{"First", "Second"}));
    // The hub's object lives in the persistent scene, which is how it is still there to hear one
    // scene replace another.
    EXPECT_EQ(KHub::instance()->gameObject()->scene(), engine().scenes().persistentScene());
}

TEST_F(HubTest, EachBuildHasItsOwnHubAndBothHearTheEngine) {
    KHub* korbit = KHub::instance();
    VHub* vantel = VHub::instance();
    EXPECT_EQ(korbit->gameObject()->name(), "Korbit.MonoCallback");
    EXPECT_EQ(vantel->gameObject()->name(), "Vantel.MonoCallback");
    EXPECT_NE(static_cast<void*>(korbit->gameObject()), static_cast<void*>(vantel->gameObject()));
    int k = 0, v = 0;
    korbit->eventApplicationPause.add([&](bool) { ++k; });
    vantel->eventApplicationPause.add([&](bool) { ++v; });
    engine().pause(true);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(v, 1);
}

// A listener that belongs to a scene component.
class PauseListener : public Korbit::MonoCached {
public:
    int heard = 0;
    void Hear(bool) { ++heard; }
};

TEST_F(HubTest, ListenerOfADestroyedComponentIsSkippedAndDropped) {
    KHub* hub = KHub::instance();
    auto* listener = GameObject::create("listener")->addComponent<PauseListener>();
    // Added as object and member function rather than as a lambda, which lets the event know whose
    // listener it is. The lambda below has no owner and has to survive the component.
    hub->eventApplicationPause.add(listener, &PauseListener::Hear);
    int other = 0;
    hub->eventApplicationPause.add([&](bool) { ++other; });
    engine().pause(true);
    EXPECT_EQ(listener->heard, 1);
    destroy(listener->gameObject());
    step();
    engine().pause(true);
    // The lambda heard both pauses, and a size of 1 shows that the dead entry was removed, not
    // just passed over. `listener` points to a destroyed component by now, so its count is not
    // read again.
    EXPECT_EQ(other, 2);
    EXPECT_EQ(hub->eventApplicationPause.size(), 1u);
}

TEST_F(HubTest, HubDestroyedOutsideQuittingIsReplacedOnNextUse) {
    KHub* first = KHub::instance();
    // Copied before the destruction, since `first` cannot be read afterwards. Ids are compared
    // because a new object could reuse the old address.
    const auto firstId = first->instanceId();
    destroy(first->gameObject());
    step();
    // Only a hub lost while quitting counts as destroyed here, so the next instance() is free to
    // make another.
    EXPECT_FALSE(KHub::isDestroyed());
    KHub* second = KHub::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    // The old hub's scene registration went with it; the new one hears scene changes.
    engine().scenes().add("Only", [] {});
    int heard = 0;
    second->eventActiveSceneChanged.add([&](Scene, Scene) { ++heard; });
    engine().scenes().loadScene("Only");
    step();
    EXPECT_EQ(heard, 1);
}

TEST_F(HubTest, StartHooksMakeBothHubsBeforeAnythingStarts) {
    Korbit::RegisterStartHooks(engine());
    Vantel::RegisterStartHooks(engine());
    engine().scenes().add("Boot", [] {});
    engine().boot(0);
    // Asked through hasInstance(), since instance() makes a hub on demand and would hide a hook
    // that did nothing.
    EXPECT_TRUE(KHub::hasInstance());
    EXPECT_TRUE(VHub::hasInstance());
}

TEST_F(HubTest, CachedReferencesFollowAReplacedTransform) {
    auto* go = GameObject::create("ui");
    auto* cached = go->addComponent<Korbit::MonoCachedAll>();
    EXPECT_EQ(cached->gameObjectCached(), go);
    EXPECT_EQ(cached->transformCached(), go->transform());
    EXPECT_EQ(cached->rectTransformCached(), nullptr);
    // A RectTransform takes the place of the object's plain transform, so a reference cached by
    // the checks above would now be stale. Both getters must return the new one.
    auto* rect = go->addComponent<RectTransform>();
    EXPECT_EQ(cached->rectTransformCached(), rect);
    EXPECT_EQ(cached->transformCached(), rect);

    auto* ui = go->addComponent<Korbit::MonoUICached>();
    EXPECT_EQ(ui->rectTransformCached(), rect);
    EXPECT_EQ(ui->gameObjectCached(), go);
}

// Settings assets over a content folder of the test's own.
class SettingsAssetTest : public EngineTest {
protected:
    // The base fixture has already built an engine by the time this body runs. Its configuration
    // is reused with another content path, and the old engine is released first so that two never
    // exist at once. `content_` is a member, so its folder is ready here.
    SettingsAssetTest() {
        EngineConfig c = config();
        c.contentPath = content_.path();
        engine_.reset();
        engine_ = std::make_unique<Engine>(c);
    }
    // The folder matches ResourcePath(): "Tests.ProbeSettings" becomes
    // Resources/ScriptableObjectSingletons/Tests.ProbeSettings.json. The stream is a temporary
    // that closes at the end of its statement, so the file is complete on return.
    void writeAsset(const std::string& name, const std::string& json) {
        auto folder = content_.path() / "Resources" / "ScriptableObjectSingletons";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (name + ".json")) << json;
    }
    testing_support::TempDir content_;
};

class ProbeSettings : public Korbit::ScriptableObjectSingleton<ProbeSettings> {
public:
    static std::string_view FullName() { return "Tests.ProbeSettings"; }
    int speed = 0;
    int initialized = 0;
    // Counts calls, so that a test can tell a fresh load from a repeated lookup.
    void OnInitialize() override { ++initialized; }
    friend void from_json(const nlohmann::json& j, ProbeSettings& s) { s.speed = j.value("speed", 0); }
};

TEST_F(SettingsAssetTest, MissingAssetGivesNullAndIsTriedAgainOnEveryCall) {
    EXPECT_EQ(ProbeSettings::ResourcePath(), "ScriptableObjectSingletons/Tests.ProbeSettings");
    EXPECT_EQ(ProbeSettings::instance(), nullptr);
    writeAsset("Tests.ProbeSettings", R"({"speed": 4})");
    ProbeSettings* s = ProbeSettings::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->speed, 4);
    EXPECT_EQ(s->initialized, 1);
    EXPECT_EQ(ProbeSettings::instance(), s);
    // Still 1 after another instance(): the step belongs to the load, not to each call.
    EXPECT_EQ(s->initialized, 1);
}

// The Vantel build's assets are returned as loaded, with no call of their own.
template <class A>
concept HasOnInitialize = requires(A& a) { a.OnInitialize(); };
// The concept holds only if the call compiles from outside the class, so a change to either
// build's contract stops the build.
static_assert(!HasOnInitialize<Vantel::LFactory>);
static_assert(HasOnInitialize<Korbit::CFactory>);

TEST_F(SettingsAssetTest, GettersOfAMissingAssetThrowANullReferenceError) {
    EXPECT_EQ(Korbit::CFactory::instance(), nullptr);
    EXPECT_THROW(Korbit::CFactory::sceneTransitionFadeInDuration(), NullReferenceError);
    EXPECT_THROW(Vantel::LFactory::sceneTransitionLoadDuration(), NullReferenceError);
}

TEST_F(SettingsAssetTest, FactoryFieldsKeepTheirDefaultsWhereTheAssetIsSilent) {
    // Only the load duration is given, so 0.5 replaces its default while both fades stay at 0.2
    // and the object references stay null.
    writeAsset("Korbit.CFactory", R"({"_sceneLoaderLoadDuration": 0.5})");
    EXPECT_FLOAT_EQ(Korbit::CFactory::sceneTransitionFadeInDuration(), 0.2f);
    EXPECT_FLOAT_EQ(Korbit::CFactory::sceneTransitionLoadDuration(), 0.5f);
    EXPECT_FLOAT_EQ(Korbit::CFactory::sceneTransitionFadeOutDuration(), 0.2f);
    EXPECT_EQ(Korbit::CFactory::sceneTransitionPrefab(), nullptr);
    EXPECT_EQ(Korbit::CFactory::poolTextDamage(), nullptr);
}

TEST_F(SettingsAssetTest, FactoryNamesItsTemplatesByName) {
    auto curtain = std::make_shared<Template>("Curtain", [](GameObject&) {});
    Template::add(curtain);
    writeAsset("Korbit.CFactory", R"({"_sceneLoaderPrefab": "Curtain", "_poolTextDamage": {"_spawnAtStart": 3}})");
    // The asset holds just the text "Curtain"; the getter must return the very template registered
    // under that name, not a copy.
    EXPECT_EQ(Korbit::CFactory::sceneTransitionPrefab(), curtain);
    ASSERT_NE(Korbit::CFactory::poolTextDamage(), nullptr);
    EXPECT_EQ(Korbit::CFactory::poolTextDamage()->spawnAtStart(), 3);
}


}  // namespace

namespace {
using ShippedAssetTest = testing_support::EngineTest;

// Uses the base fixture unchanged, so these assets come from the configured content folder and no
// test writes them.
TEST_F(ShippedAssetTest, BothFactoriesLoadFromTheContentFolder) {
    ASSERT_NE(Korbit::CFactory::instance(), nullptr);
    ASSERT_NE(Vantel::LFactory::instance(), nullptr);
    EXPECT_FLOAT_EQ(Korbit::CFactory::sceneTransitionFadeInDuration(), 0.2f);
    EXPECT_FLOAT_EQ(Vantel::LFactory::sceneTransitionFadeOutDuration(), 0.2f);
    EXPECT_EQ(Korbit::CFactory::instance()->name, "Korbit.CFactory");
}
}  // namespace
