// The loading curtain between the home game's scenes: lifting on creation, lowering with the target
// mode's art, the banner and the home interstitial, the load window and the faults it survives.

#include <optional>
#include <string>
#include <vector>

#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LoadingUI.h"
#include "ads_fixture.h"
#include "engine/audio/audio.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "scenes/curtain_template.h"

namespace {

using ads_test::AdFormat;
using engine::LogLevel;
using Zet::LoadingType;
using Zet::SceneLoading;

// The mode scenes by LoadingType.
const char* const kSceneOf[] = {"MainScene", "DecorScene", "CleanerScene", "LevelScene", "Game", "RoomSort"};

// Supplies a scene called "Here" that can pose as a scene of whichever mode a test picks, and one
// bare scene for each mode as the target. The target scenes have no curtain of their own.
class SceneFlowTest : public game_ads_test::GameAdsTest {
protected:
    SceneFlowTest() {
        // The builder reads the fixture's fields each time the scene is loaded, so changing
        // hereId_ and loading again is enough to change the mode.
        engine().scenes().add("Here", [this] { buildHere(); });
        for (const char* name : kSceneOf)
            engine().scenes().add(name, [name] { engine::GameObject::create(std::string(name) + " content"); });
    }

    // Boots "Here", a scene of that mode with a hub, after the SDK has started.
    void open(int id, bool withHub = true, bool withAudio = false) {
        // Set before the boot, which builds the scene from these three fields.
        hereId_ = id;
        withHub_ = withHub;
        withAudio_ = withAudio;
        startWithFreeTimings();
        engine().boot(engine().scenes().buildIndexOf("Here"));
    }
    // Loads "Here" again as a scene of another mode.
    void reopen(int id) {
        hereId_ = id;
        // Loading replaces the curtain and its loader. Tests therefore go through loader() again
        // after this call instead of keeping a reference.
        engine().scenes().loadScene("Here");
        tick();
    }

    void buildHere() {
        // The load itself goes through this hub; without one the curtain falls but the scene
        // stays.
        if (withHub_) engine::GameObject::create("EventManager")->addComponent<EventManager>();
        if (withAudio_) {
            auto* audio = engine::GameObject::create("AudioController")->addComponent<AudioController>();
            audio->sfxSource = engine::GameObject::create("Sfx")->addComponent<engine::AudioSource>();
            // A single clip, so a sound played from this list can only be "Curtain".
            audio->gameSfx = {engine::AudioClip::generate("Curtain", 1.0f)};
        }
        // The cast lets a test pass an id such as 9 that belongs to no mode.
        scenes::addSceneCurtain(static_cast<LoadingType>(hereId_));
    }

    // Dereferenced without a check, so it may be used only while a scene with a curtain is loaded,
    // not after a target scene has replaced "Here".
    static SceneLoading& loader() { return *SceneLoading::instance(); }
    static LoadingUI& curtain() { return *loader().loading; }
    static bool curtainShown() { return curtain().gameObject()->activeInHierarchy(); }
    // 0 means the background covers the screen, and 4500 means it is fully raised.
    static float backgroundY() { return curtain().background->anchoredPosition().y; }
    static float iconScale() { return curtain().iconBg->transform()->localScale().x; }
    static const engine::TexturePtr& backgroundTexture() {
        return curtain().background->getComponent<engine::RawImage>()->texture();
    }
    static std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }

    // Seconds from now until the named scene is active, or nothing within that long.
    std::optional<float> secondsUntil(const std::string& scene, float atMost) {
        // The result is as coarse as a frame, which is why the upper bounds in the tests allow an
        // extra 1/30 second.
        const float from = engine::Time::time();
        if (!runUntil([&] { return activeScene() == scene; }, atMost)) return std::nullopt;
        return engine::Time::time() - from;
    }
    std::vector<std::string> interstitials() {
        std::vector<std::string> out;
        for (const auto& l : adLogs())
            if (l.rfind("INTERSTITIAL/SHOW/", 0) == 0) out.push_back(l.substr(18));
        // The prefix is 18 characters long, so what is kept is the placement name alone.
        return out;
    }

    int hereId_ = 0;
    bool withHub_ = true;
    bool withAudio_ = false;
};

TEST_F(SceneFlowTest, TheCurtainLiftsWithTheScenesArtWhenTheSceneIsCreated) {
    open(static_cast<int>(LoadingType::Decor));
    ASSERT_TRUE(SceneLoading::instance());
    EXPECT_TRUE(curtainShown());
    // The three art lists are indexed by the mode's number, as kSceneOf is: Decor is 1 in each.
    EXPECT_EQ(backgroundTexture(), loader().bgSprites[1]->texture());
    EXPECT_EQ(curtain().iconBg->sprite(), loader().icons[1]);
    EXPECT_EQ(curtain().iconFill->sprite(), loader().fills[1]);
    EXPECT_FLOAT_EQ(curtain().iconFill->fillAmount(), 1);

    // The lift has stages: at 0.2 seconds the background has not moved, at 0.7 the icon has shrunk
    // away and the background is rising, and by 1.0 it is at the top and the curtain is inactive.
    runFor(0.2f);
    EXPECT_FLOAT_EQ(backgroundY(), 0);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(iconScale(), 0);
    EXPECT_GT(backgroundY(), 0);
    EXPECT_TRUE(curtainShown());
    runFor(0.3f);
    EXPECT_FLOAT_EQ(backgroundY(), 4500);
    EXPECT_FALSE(curtainShown());
}

TEST_F(SceneFlowTest, LoweringShowsTheTargetArtAsksForTheBannerAndLoadsWithinTheWindow) {
    open(static_cast<int>(LoadingType::Main), true, true);
    // Lets the opening lift finish, so the lowering starts from the raised position.
    runFor(1.0f);
    engine::Log::Capture log;
    const float called = engine::Time::time();
    loader().StartLoading(static_cast<int>(LoadingType::Cleaner));
    EXPECT_TRUE(curtainShown());
    EXPECT_EQ(log.count(LogLevel::Info, "Show Rewarded Collap"), 1);
    EXPECT_EQ(backgroundTexture(), loader().bgSprites[2]->texture());
    EXPECT_EQ(curtain().iconBg->sprite(), loader().icons[2]);
    // The new art is set while the curtain is still out of view; a later change would be seen on
    // screen.
    EXPECT_FLOAT_EQ(backgroundY(), 4500);
    EXPECT_FLOAT_EQ(iconScale(), 0);
    EXPECT_FALSE(engine::Prefs::hasKey("UVRect"));

    runFor(0.5f);
    EXPECT_GT(backgroundY(), 0);
    EXPECT_LT(backgroundY(), 4500);
    // 1.55 seconds after the call the background is down and the icon is at full size, well before
    // the earliest load at 2.4.
    runFor(1.05f);
    EXPECT_FLOAT_EQ(backgroundY(), 0);
    EXPECT_FLOAT_EQ(iconScale(), 1);
    // The icon has popped: the loading sound, the stored background position, no load yet.
    EXPECT_EQ(engine::Audio::played().back().clip, "Curtain");
    EXPECT_TRUE(engine::Prefs::hasKey("UVRect"));
    EXPECT_EQ(activeScene(), "Here");

    // The limit reaches 1.55 + 2.5 = 4.05 seconds after the call, past the window's end, so a late
    // load fails at the bounds below with its real time.
    ASSERT_TRUE(secondsUntil("CleanerScene", 2.5f));
    const float sinceCall = engine::Time::time() - called;
    EXPECT_GE(sinceCall, 2.4f - 1e-3f);
    EXPECT_LE(sinceCall, 3.5f + 1.0f / 30);
    // Only a move to the main scene asks for an interstitial.
    EXPECT_TRUE(interstitials().empty());
}

TEST_F(SceneFlowTest, EveryModeLoadsItsSceneAndGoingHomeAsksForTheInterstitialOfTheSceneLeft) {
    struct Case {
        int here, target;
        std::vector<std::string> interstitial;
    };
    // The placement is named after the scene being left, not the target. Leaving the main scene
    // for itself has no mode name to put in front, so the placement begins with the underscore.
    const Case cases[] = {
        {2, 0, {"order_gameview_btnhome"}}, {1, 0, {"decor_gameview_btnhome"}}, {3, 0, {"level_gameview_btnhome"}},
        {4, 0, {"dress_gameview_btnhome"}}, {5, 0, {"puzzle_gameview_btnhome"}}, {0, 0, {"_gameview_btnhome"}},
        {0, 1, {}}, {0, 2, {}}, {0, 3, {}}, {0, 4, {}}, {0, 5, {}},
    };
    open(cases[0].here);
    // The ad log keeps growing over the rows, so each row compares only what was added after this
    // many entries.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        reopen(c.here);
        runFor(1.0f);
        engine::Log::Capture log;
        loader().StartLoading(c.target);
        auto entries = log.entries();
        std::vector<std::string> order;
        for (const auto& e : entries)
            if (e.message == "Show Rewarded Collap" || e.message == "Show Interstitial") order.push_back(e.message);
        ASSERT_FALSE(order.empty()) << c.here << " to " << c.target;
        // The banner is requested before the interstitial. Moves home log both messages, the
        // others only the banner.
        EXPECT_EQ(order.front(), "Show Rewarded Collap");
        EXPECT_EQ(order.size(), 1 + c.interstitial.size()) << c.here << " to " << c.target;

        auto took = secondsUntil(kSceneOf[c.target], 3.6f);
        ASSERT_TRUE(took) << c.here << " to " << c.target;
        EXPECT_GE(*took, 2.4f - 1e-3f);
        EXPECT_LE(*took, 3.5f + 1.0f / 30);
        // The ad log gets its entry some time after the request, so it is read only after this
        // pause.
        runFor(0.5f);
        auto all = interstitials();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(seen), all.end()), c.interstitial)
            << c.here << " to " << c.target;
        seen = all.size();
    }
}

TEST_F(SceneFlowTest, ASecondCallWhileTheCurtainFallsIsIgnored) {
    open(static_cast<int>(LoadingType::Main));
    runFor(1.0f);
    engine::Log::Capture log;
    loader().StartLoading(static_cast<int>(LoadingType::Decor));
    runFor(0.5f);
    // The first repeat comes while the background falls, the second at 2.0 seconds while the
    // curtain is down. Both come before the earliest load at 2.4, so the loader still exists.
    loader().StartLoading(static_cast<int>(LoadingType::Level));
    runFor(1.5f);
    loader().StartLoading(static_cast<int>(LoadingType::Level));
    EXPECT_EQ(backgroundTexture(), loader().bgSprites[1]->texture());
    EXPECT_EQ(log.count(LogLevel::Info, "Show Rewarded Collap"), 1);
    EXPECT_TRUE(secondsUntil("DecorScene", 2.0f));
    // Long enough for a queued second load to show itself by replacing the scene.
    runFor(4.0f);
    EXPECT_EQ(activeScene(), "DecorScene");
}

TEST_F(SceneFlowTest, ALoadStartedWhileTheCurtainLiftsTakesTheCurtainOver) {
    open(static_cast<int>(LoadingType::Main));
    runFor(0.5f);
    loader().StartLoading(static_cast<int>(LoadingType::Puzzle));
    // This is 1.1 seconds after creation, when an undisturbed lift would already have hidden the
    // curtain. Still being shown means the lift was stopped and cannot deactivate it later.
    runFor(0.6f);
    EXPECT_TRUE(curtainShown());
    runFor(1.05f);
    EXPECT_FLOAT_EQ(backgroundY(), 0);
    EXPECT_FLOAT_EQ(iconScale(), 1);
    EXPECT_TRUE(secondsUntil("RoomSort", 2.5f));
}

TEST_F(SceneFlowTest, ATypeOutsideTheModesIsLoggedAndIgnored) {
    open(static_cast<int>(LoadingType::Main));
    runFor(1.0f);
    // One below the first mode, one just past the last (5), and one far outside.
    for (int type : {-1, 6, 40}) {
        engine::Log::Capture log;
        loader().StartLoading(type);
        EXPECT_EQ(log.count(LogLevel::Error, "no loading type"), 1) << type;
        EXPECT_EQ(log.count(LogLevel::Info, "Show Rewarded Collap"), 0) << type;
        EXPECT_FALSE(curtainShown()) << type;
    }
    // Longer than the 3.5 second window, so a load started by mistake would have happened by now.
    runFor(4.0f);
    EXPECT_EQ(activeScene(), "Here");
    // The curtain still works afterwards.
    loader().StartLoading(static_cast<int>(LoadingType::Dress));
    EXPECT_TRUE(secondsUntil("Game", 3.6f));
}

TEST_F(SceneFlowTest, ASceneWhoseIdIsNoModeLiftsWithoutArtAndGoesHomeWithTheBarePlacement) {
    // Created before the scene, because the error is logged while the curtain is being set up.
    engine::Log::Capture log;
    open(9);
    EXPECT_EQ(log.count(LogLevel::Error, "scene id 9"), 1);
    EXPECT_FALSE(backgroundTexture());
    EXPECT_FALSE(curtain().iconBg->sprite());
    runFor(1.0f);
    EXPECT_FALSE(curtainShown());
    loader().StartLoading(static_cast<int>(LoadingType::Main));
    EXPECT_TRUE(secondsUntil("MainScene", 3.6f));
    runFor(0.5f);
    // An id without a mode gives the same bare placement as leaving the main scene.
    EXPECT_EQ(interstitials(), std::vector<std::string>{"_gameview_btnhome"});
}

TEST_F(SceneFlowTest, ASceneWithoutAHubLogsAnErrorWhenTheFillEnds) {
    open(static_cast<int>(LoadingType::Main), false);
    runFor(1.0f);
    engine::Log::Capture log;
    loader().StartLoading(static_cast<int>(LoadingType::Level));
    // Just short of the earliest load at 2.4 seconds. The next wait ends at 3.6, past the latest
    // one, so the single error must fall within the window.
    runFor(2.3f);
    EXPECT_EQ(log.count(LogLevel::Error, "no event hub"), 0);
    runFor(1.3f);
    EXPECT_EQ(log.count(LogLevel::Error, "no event hub"), 1);
    runFor(2.0f);
    EXPECT_EQ(activeScene(), "Here");
}

}  // namespace
