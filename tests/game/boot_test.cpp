// The boot objects (boot screen, first-run cache clear, progression keys, start button holder) and
// the curtain background's scroll with its stored position.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "_Scripts/System/CacheClearer.h"
#include "_Scripts/System/GameManager.h"
#include "_Scripts/System/Loading.h"
#include "_Scripts/System/StartScene.h"
#include "_Scripts/UI/LoadingUI.h"
#include "_Scripts/UI/Scroller.h"
#include "engine/resources/content_cache.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "scenes/boot_scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::Prefs;
namespace fs = std::filesystem;

// Registers the scenes, then runs whole launches in them. "Here" is an empty stage that a test
// fills through build_, and "Game" holds a single object, enough to see that the change of scene
// took place.
class BootTest : public testing_support::EngineTest {
protected:
    BootTest() {
        engine::Log::setEcho(false);
        addScenes();
    }
    void addScenes() {
        engine().scenes().add("Here", [this] {
            // build_ is looked up when the scene loads and not when it is registered, so a test
            // may set it after the constructor has run, as long as it does so before boot.
            if (build_) build_();
        });
        engine().scenes().add(std::string(scenes::kBootScene), scenes::buildBootScene);
        engine().scenes().add("Game", [] { engine::GameObject::create("Dress-up content"); });
    }
    // The restarted engine needs its scenes registered again before the next boot. What was stored
    // before, such as preferences and cached files, carries over.
    void relaunch() {
        restart();
        engine::Log::setEcho(false);
        addScenes();
    }
    void boot(std::string_view scene) {
        engine().boot(engine().scenes().buildIndexOf(scene));
        step();
    }
    std::string active() { return engine().scenes().activeScene().name; }
    // Looks the loading component up anew on each call. It may be used only while a scene with a
    // Loading is active, because the result is dereferenced at once; after the change to "Game"
    // there is none.
    static engine::Slider* bar() { return engine::findObjectOfType<Loading>()->slider.get(); }
    // Writes a plain file into the cache folder. The stream is a temporary, so the file is closed
    // by the end of the statement and can be looked for straight away.
    static void putInCache(const std::string& name) { std::ofstream(engine::ContentCache::folder() / name) << "downloaded"; }
    static bool cached(const std::string& name) { return fs::exists(engine::ContentCache::folder() / name); }

    std::function<void()> build_;
};

TEST_F(BootTest, TheBootScreenFillsItsBarAfterHalfASecondThenLoadsTheDressUpScene) {
    boot(scenes::kBootScene);
    ASSERT_TRUE(bar());
    // The ranges follow 1 - (1 - t)^5, where t is the share of the 3 seconds gone by. At 1.0 s, t
    // is 0.5 / 3 and the value about 0.60; at 2.0 s, t is 0.5 and the value 1 - 1/32, about 0.97.
    struct Probe {
        float at;  // seconds since the scene started
        float min, max;
    };
    // OutQuint over 3 s after 0.5 s.
    const Probe probes[] = {{0.45f, 0, 0}, {1.0f, 0.55f, 0.62f}, {2.0f, 0.96f, 0.98f}, {3.4f, 0.999f, 1}};
    float now = 0;
    for (const Probe& p : probes) {
        // The probe times count from the start while seconds advances from now, so the difference
        // is passed on.
        seconds(p.at - now);
        now = p.at;
        EXPECT_GE(bar()->value(), p.min) << p.at;
        EXPECT_LE(bar()->value(), p.max) << p.at;
        EXPECT_EQ(active(), "Boot") << p.at;
    }
    // Brings the time to 3.55 s, just past the 3.5 s at which the bar is full and the next scene
    // is due.
    seconds(0.15f);
    EXPECT_EQ(active(), "Game");
}

TEST_F(BootTest, FirstRunCreatesTheProgressionKeysAndKeepsThoseThatExist) {
    Prefs::setInt("Open Room", 2);
    boot(scenes::kBootScene);
    ASSERT_TRUE(GameManager::instance());
    // The fallback of -1 cannot be mistaken for a stored value, so an absent key would not pass as
    // 0. The 2 written before the boot must survive.
    EXPECT_EQ(Prefs::getInt("Open Room", -1), 2);
    for (const char* key : {"Start Building", "Dialogue"}) {
        EXPECT_TRUE(Prefs::hasKey(key)) << key;
        EXPECT_EQ(Prefs::getInt(key, -1), 0) << key;
    }
}

TEST_F(BootTest, TheCacheIsClearedOnTheFirstRunOnly) {
    putInCache("old-bundle");
    {
        engine::Log::Capture log;
        boot(scenes::kBootScene);
        // The capture lives in its own block, so the messages of the first run are not counted
        // again for the second.
        EXPECT_EQ(log.count(engine::LogLevel::Info, "Clear"), 1);
    }
    EXPECT_FALSE(cached("old-bundle"));
    EXPECT_EQ(Prefs::getInt("HasRun"), 1);

    // This file arrives after the first clearing. HasRun is now 1, so the second launch must leave
    // the file alone and log nothing.
    putInCache("new-bundle");
    seconds(4.0f);
    relaunch();
    engine::Log::Capture log;
    boot(scenes::kBootScene);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Clear"), 0);
    EXPECT_TRUE(cached("new-bundle"));
}

TEST_F(BootTest, WithoutABarTheNextSceneLoadsAfterTheLoadingTime) {
    build_ = [] {
        auto* loading = engine::GameObject::create("Loading")->addComponent<Loading>();
        // Set while the scene is being built, before the first frame, so the component's own timer
        // runs for 1 second. The two checks lie on either side of that.
        loading->timeLoading = 1.0f;
    };
    boot("Here");
    seconds(0.9f);
    EXPECT_EQ(active(), "Here");
    seconds(0.2f);
    EXPECT_EQ(active(), "Game");
}

TEST_F(BootTest, TheTimedRoutineSetsItsFlagAndTheNextFrameLoads) {
    engine::Handle<Loading> loading;
    build_ = [&loading] {
        loading = engine::GameObject::create("Loading")->addComponent<Loading>();
        // The screen's own timer then lies far beyond the routine's wait.
        loading->timeLoading = 100.0f;
    };
    boot("Here");
    // By now the component has started its own timer with 100 seconds, so lowering the value
    // affects just the routine started on the next line. A load after about 1 second must
    // therefore come from the routine's flag.
    loading->timeLoading = 1.0f;
    loading->startRoutine(loading->LoadingTime());
    seconds(0.9f);
    EXPECT_FALSE(loading->_loadingComplete);
    EXPECT_EQ(active(), "Here");
    seconds(0.2f);
    EXPECT_EQ(active(), "Game");
}

TEST_F(BootTest, TheBackgroundLoadShowsItsProgressOnTheBar) {
    engine::Handle<Loading> loading;
    build_ = [&loading] {
        loading = engine::GameObject::create("Loading")->addComponent<Loading>();
        loading->timeLoading = 100.0f;
        loading->slider = engine::ui::createUIObject("Bar")->gameObject()->addComponent<engine::Slider>();
    };
    boot("Here");
    // Spreads the background load over several frames; if it finished in one, there would be no
    // progress to watch.
    engine().scenes().setAsyncLoadFrames(4);
    engine::Handle<engine::Slider> bar(loading->slider);
    loading->startRoutine(loading->LoadSceneAsync());
    float last = 0;
    for (int frame = 0; frame < 60 && active() == "Here"; ++frame) {
        step();
        // The step may have changed the scene and destroyed the bar with it. The handle then turns
        // empty, and the loop has to stop before reading the value.
        if (!bar) break;
        EXPECT_GE(bar->value(), last);
        last = bar->value();
    }
    // Shows that the bar had moved before the scene changed; without this, a bar stuck at 0 would
    // also satisfy the loop's checks.
    EXPECT_GT(last, 0);
    EXPECT_EQ(active(), "Game");
}

TEST_F(BootTest, StartSceneShowsItsLoadingObject) {
    engine::Handle<StartScene> start;
    engine::Handle<engine::GameObject> screen;
    build_ = [&] {
        screen = engine::GameObject::create("Boot screen");
        // The object starts inactive, so finding it active at the end is the work of Load.
        screen->setActive(false);
        start = engine::GameObject::create("StartScene")->addComponent<StartScene>();
        start->loading = screen;
    };
    boot("Here");
    EXPECT_EQ(start->nextScene, "Game");
    start->Load();
    EXPECT_TRUE(screen->activeSelf());
}

// A curtain background (raw image with a scroller) and the curtain that stores its position.
class ScrollTest : public BootTest {
protected:
    // Sets build_ and boots at once. Without a raw background there is no scroller, and raw_ and
    // scroller_ stay empty, so such a test may use curtain_ alone.
    void makeCurtain(bool rawBackground = true, bool scrolling = false) {
        build_ = [this, rawBackground, scrolling] {
            engine::Canvas* canvas = engine::ui::createCanvas("Canvas");
            engine::RectTransform* back = engine::ui::createUIObject("Background", canvas->transform());
            if (rawBackground) {
                raw_ = back->gameObject()->addComponent<engine::RawImage>();
                // Set before the scroller is added, so the scroller can record this rectangle as
                // its original one. The size of 2 x 3 also shows later whether scrolling or
                // loading disturbs width and height.
                raw_->setUvRect({0, 0, 2, 3});
                scroller_ = back->gameObject()->addComponent<Scroller>();
                scroller_->image = raw_.get();
                scroller_->scroll = scrolling;
            } else {
                back->gameObject()->addComponent<engine::Image>();
            }
            curtain_ = engine::GameObject::create("Loading")->addComponent<LoadingUI>();
            curtain_->background = back;
        };
        boot("Here");
    }
    engine::Handle<engine::RawImage> raw_;
    engine::Handle<Scroller> scroller_;
    engine::Handle<LoadingUI> curtain_;
};

// Speeds may point either way but must have a size from 0.1 to 1, so the texture cannot stand
// almost still on an axis. A set of bools reaches size 2 only when both signs have turned up.
TEST_F(ScrollTest, NewSpeedsLieBetweenTheLimitsEitherWay) {
    makeCurtain();
    std::set<bool> signsX, signsY;
    for (int i = 0; i < 200; ++i) {
        scroller_->ChangeDirection();
        for (float v : {scroller_->x, scroller_->y}) {
            EXPECT_GE(std::abs(v), 0.1f);
            EXPECT_LE(std::abs(v), 1.0f);
        }
        signsX.insert(scroller_->x > 0);
        signsY.insert(scroller_->y > 0);
    }
    EXPECT_EQ(signsX.size(), 2u);
    EXPECT_EQ(signsY.size(), 2u);
}

TEST_F(ScrollTest, ScrollingMovesTheTextureBySpeedAndChangesSpeedEveryTwoSeconds) {
    makeCurtain();
    EXPECT_EQ(scroller_->originalUVRect, (engine::Rect{0, 0, 2, 3}));
    EXPECT_FLOAT_EQ(scroller_->directionChangeTimer, 2);
    // Off: nothing moves and the timer stands.
    seconds(1.0f);
    EXPECT_EQ(raw_->uvRect(), (engine::Rect{0, 0, 2, 3}));
    EXPECT_FLOAT_EQ(scroller_->directionChangeTimer, 2);

    scroller_->Scroll();
    const float x = scroller_->x, y = scroller_->y;
    // Four frames of 0.25 s add up to exactly 1 second, so the texture should have moved by one
    // second's worth of the current speed.
    seconds(1.0f, 0.25f);
    EXPECT_NEAR(raw_->uvRect().x, x * 1.0f, 1e-4f);
    EXPECT_NEAR(raw_->uvRect().y, y * 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(raw_->uvRect().width, 2);
    EXPECT_FLOAT_EQ(raw_->uvRect().height, 3);
    EXPECT_EQ(scroller_->x, x);
    // The second second brings the timer to zero: it goes back to 2 and new speeds are drawn. The
    // idle second before Scroll did not count towards it.
    seconds(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(scroller_->directionChangeTimer, 2);
    EXPECT_FALSE(scroller_->x == x && scroller_->y == y);
}

// The text must be two finite numbers with one slash between them. Signs and exponents are
// accepted ("-3/1e1" gives -3 and 10), while a comma as decimal mark, a third part, an empty part
// or nan leaves the image untouched and the scroller off.
TEST_F(ScrollTest, AStoredPositionIsRestoredOnlyWhenItReadsAsTwoNumbers) {
    struct Case {
        const char* stored;
        bool restored;
        float x, y;
    };
    const Case cases[] = {
        {"0.25/0.5", true, 0.25f, 0.5f}, {"-3/1e1", true, -3, 10}, {"0.25", false, 0, 0},  {"a/b", false, 0, 0},
        {"1/2/3", false, 0, 0},          {"1,5/2", false, 0, 0},   {"/", false, 0, 0},     {"nan/1", false, 0, 0},
    };
    makeCurtain();
    for (const Case& c : cases) {
        // Rectangle and scroll flag are reset for each case, because a successful restore changes
        // both and would otherwise leak into the next one.
        raw_->setUvRect({0, 0, 2, 3});
        scroller_->scroll = false;
        Prefs::setString("UVRect", c.stored);
        curtain_->LoadUVRect();
        // Only x and y come from the stored text; width and height stay those of the image.
        const engine::Rect want = c.restored ? engine::Rect{c.x, c.y, 2, 3} : engine::Rect{0, 0, 2, 3};
        EXPECT_EQ(raw_->uvRect(), want) << c.stored;
        EXPECT_EQ(scroller_->scroll, c.restored) << c.stored;
    }
}

TEST_F(ScrollTest, TheStoredPositionIsTheRawImagesOwnAndReadsBack) {
    makeCurtain();
    // Both numbers are exact in binary, so the text is short and the value read back can be
    // compared without a tolerance.
    raw_->setUvRect({0.125f, -2.5f, 2, 3});
    curtain_->SaveUVRect();
    EXPECT_EQ(Prefs::getString("UVRect"), "0.125/-2.5");
    raw_->setUvRect({0, 0, 2, 3});
    curtain_->LoadUVRect();
    EXPECT_EQ(raw_->uvRect(), (engine::Rect{0.125f, -2.5f, 2, 3}));
}

// With a plain image there is no texture rectangle to save, so the key must not even be created.
TEST_F(ScrollTest, APlainImageBackgroundStoresNothing) {
    makeCurtain(false);
    curtain_->SaveUVRect();
    EXPECT_FALSE(Prefs::hasKey("UVRect"));
}

}  // namespace
