/*
 * Checks the curtain that covers a scene change: a load takes the loader through FadeIn, Loading
 * and FadeOut and back to Idle, with the scene switched in between. The tests boot into the first
 * scene, ask for another by build index through the helper, and step frames while watching the
 * loader's state and the active scene. Times are measured on the unscaled clock, since a
 * transition has to run even when game time stands still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korbit/Runtime/Core/CFactory.h"
#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Utilities/Scene/SceneLoader.h"
#include "Korbit/Runtime/Utilities/UI/UIButtonLoadScene.h"
#include "engine/ui/ui.h"
#include "scenes/framework_templates.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using Korbit::SceneLoader;
using Korbit::SceneLoaderHelper;
using State = Korbit::SceneLoader::State;

namespace {
// Exact in binary, so frame counts come out even: 0.3 s is 19.2 frames.
constexpr float kDt = 1.0f / 64.0f;

class SceneLoaderTest : public testing_support::EngineTest {
protected:
    SceneLoaderTest() {
        scenes::registerFrameworkTemplates();
        // The order gives the build indices used below: Home 0, Shop 1, Park 2. Booting is left to
        // each test, so that a test can change the factory's settings before the curtain is made
        // at start-up.
        for (const char* name : {"Home", "Shop", "Park"}) engine().scenes().add(name, [] {});
        Korbit::RegisterStartHooks(engine());
    }
    void boot() { engine().boot(0); }
    SceneLoader* loader() { return SceneLoaderHelper::instance(); }
    std::string activeScene() { return engine().scenes().activeScene().name; }
    float now() { return engine::Time::unscaledTime(); }

    // Steps until the loader is in the state; answers the unscaled time it was seen there first.
    float stepUntil(State state, int maxFrames = 200) {
        // A state that already holds is answered without a step. At 64 frames a second, 200 frames
        // give up after a little over 3 s.
        for (int i = 0; i < maxFrames; ++i) {
            if (loader()->state() == state) return now();
            step(kDt);
        }
        ADD_FAILURE() << "state never reached";
        return -1;
    }
};

TEST_F(SceneLoaderTest, TheCurtainIsMadeAtStartUpAndSwitchesItselfOff) {
    boot();
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->state(), State::Idle);
    EXPECT_TRUE(loader()->gameObject()->activeSelf());
    step(kDt);
    EXPECT_FALSE(loader()->gameObject()->activeSelf());
    // One clip second stretched to the configured 0.2 s.
    EXPECT_FLOAT_EQ(loader()->fadeInAnimSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(loader()->fadeOutAnimSpeed(), 5.0f);
}

TEST_F(SceneLoaderTest, ATransitionFadesInHoldsTheLoadThenFadesOutAndGoesIdle) {
    boot();
    step(kDt);
    const float start = now();
    SceneLoaderHelper::Load(1);
    EXPECT_TRUE(loader()->gameObject()->activeSelf());
    EXPECT_EQ(loader()->state(), State::FadeIn);
    auto* animator = loader()->gameObject()->getComponentInChildren<engine::Animator>(true);
    EXPECT_EQ(animator->currentState(), "FadeIn");
    EXPECT_FLOAT_EQ(animator->speed(), 5.0f);

    // Held: the new scene does not come while the curtain falls, however long the load took.
    while (loader()->state() == State::FadeIn) {
        EXPECT_EQ(activeScene(), "Home");
        step(kDt);
    }
    const float loading = now();
    // The 0.2 s fade-in and the load duration make 0.3 s together. The state can change only on a
    // whole frame, and 20 frames are 0.3125 s, so one frame of lateness is allowed.
    EXPECT_NEAR(loading - start, 0.3f, kDt + 1e-4f);

    const float fadeOut = stepUntil(State::FadeOut);
    EXPECT_EQ(activeScene(), "Shop");
    EXPECT_GT(fadeOut, loading);
    EXPECT_EQ(animator->currentState(), "FadeOut");
    EXPECT_TRUE(loader()->gameObject()->activeSelf());

    const float idle = stepUntil(State::Idle);
    EXPECT_NEAR(idle - fadeOut, 0.2f, kDt + 1e-4f);
    EXPECT_FALSE(loader()->gameObject()->activeSelf());
}

TEST_F(SceneLoaderTest, ClicksDuringATransitionAreDroppedAndTheNextIsTaken) {
    boot();
    auto* rect = engine::ui::createUIObject("Go");
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    auto* go = rect->gameObject()->addComponent<Korbit::UIButtonLoadScene>();
    go->_sceneIndex = 1;
    // The button has to outlive the scene it was made in, as it is clicked again after Shop has
    // loaded.
    engine::dontDestroyOnLoad(rect->gameObject());
    step(kDt);
    button->onClick.raise();
    step(kDt);
    go->_sceneIndex = 2;
    // Dropped, so the loader keeps its target 1. The click during the fade-out is dropped too, and
    // Park is reached only by the click made in Idle.
    button->onClick.raise();
    EXPECT_EQ(loader()->sceneIndex(), 1);
    stepUntil(State::FadeOut);
    button->onClick.raise();
    stepUntil(State::Idle);
    EXPECT_EQ(activeScene(), "Shop");

    button->onClick.raise();
    EXPECT_EQ(loader()->state(), State::FadeIn);
    stepUntil(State::FadeOut);
    EXPECT_EQ(activeScene(), "Park");
}

TEST_F(SceneLoaderTest, TimeScaleZeroDoesNotStopATransition) {
    boot();
    step(kDt);
    // The scaled clock stands still from here, so a transition that relied on it would never leave
    // FadeIn.
    engine::Time::setTimeScale(0);
    SceneLoaderHelper::Load(2);
    stepUntil(State::FadeOut);
    stepUntil(State::Idle);
    EXPECT_EQ(activeScene(), "Park");
}

TEST_F(SceneLoaderTest, ReloadComesBackToTheActiveScene) {
    boot();
    step(kDt);
    int homeLoads = 0;
    // Added after boot, so the first load of Home is not counted and a count of 1 means that the
    // scene really was loaded again.
    engine().scenes().sceneLoaded.add([&](const engine::Scene& s) { homeLoads += s.name == "Home"; });
    SceneLoaderHelper::Reload();
    EXPECT_EQ(loader()->sceneIndex(), 0);
    stepUntil(State::FadeOut);
    stepUntil(State::Idle);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(activeScene(), "Home");
}

TEST_F(SceneLoaderTest, ALoadAskedBeforeTheCurtainFirstStartsKeepsItUp) {
    boot();
    // No frame has run yet, so the curtain's first start, which otherwise switches it off, is
    // still to come and must not undo this request.
    SceneLoaderHelper::Load(1);
    step(kDt);
    EXPECT_TRUE(loader()->gameObject()->activeSelf());
    EXPECT_EQ(loader()->state(), State::FadeIn);
    stepUntil(State::FadeOut);
    EXPECT_TRUE(loader()->gameObject()->activeSelf());
    stepUntil(State::Idle);
    EXPECT_EQ(activeScene(), "Shop");
}

TEST_F(SceneLoaderTest, ALoadThatCannotStartIsLoggedAndLeavesTheCurtainIdle) {
    boot();
    step(kDt);
    // With three scenes the valid indices are 0 to 2: -1 lies below them and 3 is the first one
    // past the end.
    for (int index : {-1, 3, 99}) {
        engine::Log::Capture log;
        SceneLoaderHelper::Load(index);
        EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot load the scene at build index " + std::to_string(index)), 1);
        EXPECT_EQ(loader()->state(), State::Idle);
        EXPECT_FALSE(loader()->gameObject()->activeSelf());
    }
    SceneLoaderHelper::Load(1);
    stepUntil(State::FadeOut);
    EXPECT_EQ(activeScene(), "Shop");
}

TEST_F(SceneLoaderTest, ConfiguredDurationsStretchTheClipsAndTheTimers) {
    boot();
    auto* factory = Korbit::CFactory::instance();
    ASSERT_NE(factory, nullptr);
    factory->_sceneLoaderFadeInDuration = 0.5f;
    factory->_sceneLoaderLoadDuration = 0.25f;
    factory->_sceneLoaderFadeOutDuration = 0;
    // The durations were changed after start-up, so the speeds are worked out again: a clip of one
    // second played in 0.5 s needs 1 / 0.5 = 2.
    loader()->CalculateAnimSpeed();
    EXPECT_FLOAT_EQ(loader()->fadeInAnimSpeed(), 2.0f);
    // No time to fade out: the clip is shown at its end at once, not at an endless speed.
    EXPECT_FLOAT_EQ(loader()->fadeOutAnimSpeed(), 0.0f);
    step(kDt);
    const float start = now();
    SceneLoaderHelper::Load(1);
    step(kDt);
    const float loading = stepUntil(State::Loading);
    // 0.5 s of fade-in plus 0.25 s of loading.
    EXPECT_NEAR(loading - start, 0.75f, kDt + 1e-4f);
    const float idle = stepUntil(State::Idle);
    EXPECT_EQ(activeScene(), "Shop");
    auto* animator = loader()->gameObject()->getComponentInChildren<engine::Animator>(true);
    EXPECT_EQ(animator->currentState(), "FadeOut");
    EXPECT_FLOAT_EQ(animator->currentNormalizedTime(), 1.0f);
    // The fade-out takes no time: idle within the frames the load itself needs.
    EXPECT_LT(idle - loading, 6 * kDt);
}

TEST_F(SceneLoaderTest, WithoutACurtainTemplateScenesLoadDirectly) {
    // Has to come before boot(), which is when the curtain would be made.
    Korbit::CFactory::instance()->_sceneLoaderPrefab = "";
    boot();
    EXPECT_EQ(loader(), nullptr);
    SceneLoaderHelper::Load(2);
    // Load changes the scene without a curtain here and does not make a loader on demand.
    EXPECT_EQ(loader(), nullptr);
    step(kDt);
    EXPECT_EQ(activeScene(), "Park");
    SceneLoaderHelper::Reload();
    step(kDt);
    EXPECT_EQ(activeScene(), "Park");
}

TEST_F(SceneLoaderTest, TheCurtainSurvivesLoadsAndStaysTheOnlyOne) {
    boot();
    SceneLoader* first = loader();
    SceneLoaderHelper::Load(1);
    step(kDt);
    stepUntil(State::Idle);
    SceneLoaderHelper::Load(2);
    step(kDt);
    stepUntil(State::Idle);
    EXPECT_EQ(activeScene(), "Park");
    EXPECT_EQ(loader(), first);
    // The argument true includes inactive objects, which the idle curtain is.
    EXPECT_EQ(engine::findObjectsOfType<SceneLoader>(true).size(), 1u);
}

}  // namespace
