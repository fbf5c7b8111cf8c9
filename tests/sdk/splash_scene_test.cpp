/*
 * Steps the splash scene through engine frames and checks when it gives way to the next scene.
 * Scenes are registered before boot, since boot starts from the build list. Each timed test then
 * reads the active scene's name just before and just after the expected moment.
 */
#include "VeltoSdk/VeltoLog.h"
#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/SplashScene.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "VeltoSdk/VeltoSdk/VeltoSdkLog.h"
#include "engine/services/attribution.h"
#include "scenes/build_list.h"
#include "sdk_fixture.h"

namespace {

class SplashSceneTest : public sdk_test::SdkTest {
protected:
    void bootBuildList() {
        scenes::registerAll(engine());
        engine().boot();
    }
    std::string active() { return engine().scenes().activeScene().name; }
};

TEST_F(SplashSceneTest, BuildListStartsWithTheSplashThenTheBootScreen) {
    scenes::registerAll(engine());
    EXPECT_EQ(engine().scenes().nameAt(0), "Splash");
    EXPECT_EQ(engine().scenes().nameAt(1), "Boot");
}

TEST_F(SplashSceneTest, StartsTheSdkAndLoadsBuildIndexOneAfterThreeSeconds) {
    bootBuildList();
    frame();
    EXPECT_TRUE(Velto::VeltoSdk::isInitialized());
    ASSERT_NE(VeltoLog::Instance(), nullptr);
    ASSERT_NE(Velto::VeltoSdkLog::INSTANCE(), nullptr);
    seconds(2.9f);
    EXPECT_EQ(active(), "Splash");
    seconds(0.2f);
    // 2.9 s plus 0.2 s passes the three-second mark by 0.1 s, and the extra frames leave room for
    // the scene change to take effect.
    frames(5);
    EXPECT_EQ(active(), "Boot");
    // The SDK's objects outlive the splash.
    EXPECT_NE(VeltoLog::Instance(), nullptr);
    EXPECT_NE(Velto::VeltoSdkLog::INSTANCE(), nullptr);
    EXPECT_EQ(engine::findObjectOfType<Velto::SplashScene>(), nullptr);
}

TEST_F(SplashSceneTest, WaitsWhileTheGameIsPaused) {
    bootBuildList();
    engine::Time::setTimeScale(0);
    // The helper counts unscaled time, so it still ends at time scale 0. The 2.9 s after resuming
    // must then still show the splash, which proves that the ten paused seconds did not count.
    seconds(10.0f);
    EXPECT_EQ(active(), "Splash");
    engine::Time::setTimeScale(1);
    seconds(2.9f);
    EXPECT_EQ(active(), "Splash");
    seconds(0.2f);
    frames(5);
    EXPECT_EQ(active(), "Boot");
}

TEST_F(SplashSceneTest, HonoursItsLoadingTime) {
    engine().scenes().add("Splash", [] { engine::GameObject::create("s")->addComponent<Velto::SplashScene>()->timeLoading = 1.0f; });
    engine().scenes().add("Next", [] {});
    engine().boot();
    seconds(0.9f);
    EXPECT_EQ(active(), "Splash");
    seconds(0.2f);
    frames(5);
    EXPECT_EQ(active(), "Next");
}

TEST_F(SplashSceneTest, LeavesEvenWithoutAnAttributionToken) {
    writeVeltoConfig({{"appToken", "vapp"}, {"adjustAppToken", ""}});
    // The fixture has already started an engine over the asset with a token, so a new one is
    // needed after rewriting it.
    restart();
    engine::Log::Capture log;
    bootBuildList();
    seconds(3.1f);
    frames(5);
    EXPECT_EQ(active(), "Boot");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "attribution app token"), 1);
    EXPECT_FALSE(engine::services::Attribution::instance().started());
    EXPECT_TRUE(Velto::VeltoSdk::isInitialized());
}

}  // namespace
