// Coming back to the game through its window: minimising and restoring it (over SDL's dummy video
// driver, no display needed) pauses and resumes the engine, and the SDK's app-open manager asks
// the ad network for an app-open ad under the facade's timing rules.

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/window/window.h"
#include "support/stepped_clock.h"

using ads_test::AdFormat;

namespace {

class AppOpenOnReturnTest : public ads_test::AdsTest {
protected:
    AppOpenOnReturnTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        window_ = engine::Window::open("test", &error);
        if (!window_) ADD_FAILURE() << error;
    }
    ~AppOpenOnReturnTest() override { window_.reset(); }

    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // One turn of the window's loop, with every service report in before and after it.
    bool windowFrame() {
        settleAll();
        const bool ran = window_->runFrame(pacer_);
        settleAll();
        return ran;
    }
    // The game in front for that long, in frames of a quarter second through the window.
    void play(float seconds) {
        const float until = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < until - 1e-4f) {
            clock_.t += 0.25;
            ASSERT_TRUE(windowFrame());
        }
    }
    // Sends the window's events, and turns the loop until a frame runs again: answers how many
    // turns ran no frame.
    int goAwayAndBack(const std::vector<SDL_WindowEventID>& events) {
        int idle = 0;
        for (SDL_WindowEventID id : events) {
            windowEvent(id);
            // A minimised window runs no frames however often the loop turns.
            if (id == SDL_WINDOWEVENT_MINIMIZED)
                for (int i = 0; i < 3; ++i) idle += windowFrame() ? 0 : 1;
        }
        while (!windowFrame() && idle < 100) ++idle;
        return idle;
    }

    testing_support::SteppedClock clock_;
    engine::FramePacer pacer_{clock_};
    std::unique_ptr<engine::Window> window_;
};

TEST_F(AppOpenOnReturnTest, ComingBackFromTheBackgroundAsksForAnAppOpenAdUnderTheTimingRules) {
    ASSERT_TRUE(window_);
    startSdk(1000);
    play(20);
    EXPECT_EQ(shows(AdFormat::AppOpen), 0) << "nothing is asked while the game stays in front";

    struct Case {
        const char* what;
        std::vector<SDL_WindowEventID> events;
        float playedBefore;  // seconds in front since the last case
        int shows;           // app-open ads shown so far
        const char* refusal;
    };
    const Case cases[] = {
        {"focus lost and regained, never minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, 0, 0, nullptr},
        {"minimised and restored",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         1,
         1,
         nullptr},
        {"back again 20 s later: too soon after the last one", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, 20, 1,
         "AppOpen not show: Time diff to last interstitial show time is not enough "},
        {"back again 31 s after that: shown, once for a double minimise",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN},
         31,
         2,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.playedBefore);
        const int frames = engine::Time::frameCount();
        engine::Log::Capture log;
        const auto minimises = std::count(c.events.begin(), c.events.end(), SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_EQ(goAwayAndBack(c.events), 3 * minimises) << "no frames while minimised";
        EXPECT_EQ(engine::Time::frameCount(), frames + 1);
        EXPECT_EQ(shows(AdFormat::AppOpen), c.shows);
        if (c.refusal) {
            EXPECT_TRUE(log.contains(c.refusal));
        }
        // The ad closes and the game goes on in front.
        play(1);
    }
}

TEST_F(AppOpenOnReturnTest, ReturnStampsTheTimeSoAnInterstitialRightAfterIsRefused) {
    ASSERT_TRUE(window_);
    script(AdFormat::AppOpen).defaultLoad.success = false;
    startSdk(1000);
    setRemote(R"({"listTimeStartToShowInterstitial":[0],"listTimeBetweenShowInterstitial":[10]})");
    play(30);
    goAwayAndBack({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED});
    EXPECT_EQ(shows(AdFormat::AppOpen), 0) << "none loaded";
    play(5);
    int closed = 0;
    EXPECT_FALSE(Velto::VeltoAdsSdk::ShowInterstitial([&closed] { ++closed; }, "main_gameview_btnhome"));
    EXPECT_EQ(closed, 1);
    play(6);
    EXPECT_TRUE(Velto::VeltoAdsSdk::ShowInterstitial([&closed] { ++closed; }, "main_gameview_btnhome"));
}

}  // namespace
