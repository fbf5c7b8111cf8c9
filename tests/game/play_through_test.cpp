#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "scenes/build_list.h"
#include "scenes/kit/kit.h"
#include "scenes/play/play_through.h"
#include "scenes/play/route.h"
#include "support/engine_fixture.h"

namespace {

using scenes::PlayThrough;

class PlayThroughTest : public testing_support::EngineTest {
protected:
    PlayThroughTest() { engine::Log::setEcho(false); }

    // Runs until the play-through ends or `limit` seconds have passed.
    void runUntilDone(PlayThrough* play, float limit) {
        for (float t = 0; t < limit && !play->done(); t += 1.0f / 60.0f) step();
    }
    static bool said(const PlayThrough& play, const std::string& line) {
        return std::find(play.lines().begin(), play.lines().end(), line) != play.lines().end();
    }
    static bool saidStarting(const PlayThrough& play, const std::string& start) {
        return std::any_of(play.lines().begin(), play.lines().end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

// A step that runs a routine given by the test.
class ScriptedStep : public scenes::PlayStep {
public:
    ScriptedStep(std::string name, float timeout, std::function<engine::Routine(PlayThrough&)> body)
        : name_(std::move(name)), timeout_(timeout), body_(std::move(body)) {}
    std::string name() const override { return name_; }
    float timeout() const override { return timeout_; }
    engine::Routine run(PlayThrough& play) override { return body_(play); }

private:
    std::string name_;
    float timeout_;
    std::function<engine::Routine(PlayThrough&)> body_;
};

engine::Routine tapThenSay(PlayThrough& play) {
    co_await play.tapButton("Go");
    if (play.failed()) co_return;
    play.say("tapped");
}

engine::Routine waitForever(PlayThrough&) {
    auto never = [] { return false; };
    co_await PlayThrough::until(never);
}

TEST_F(PlayThroughTest, TheHomeRouteMovesTheStartingPropAndFindsItRebuiltAtHome) {
    scenes::registerAll(engine());
    engine().boot();
    std::vector<std::string> printed;
    bool outcome = false;
    PlayThrough* play = PlayThrough::start(
        scenes::homeRoute(), [&](const std::string& line) { printed.push_back(line); }, [&](bool ok) { outcome = ok; });
    runUntilDone(play, 120);

    ASSERT_TRUE(play->done());
    EXPECT_TRUE(outcome) << (printed.empty() ? "" : printed.back());
    EXPECT_EQ(printed, play->lines());
    for (const char* step : {"boot: done", "dress-up exit: done", "home: done", "decoration: done", "home again: done"})
        EXPECT_TRUE(said(*play, step)) << step;
    EXPECT_TRUE(said(*play, "dress-up exit: left for \"MainScene\""));
    EXPECT_TRUE(said(*play, "decoration: starting prop Bed-0 (-2.500, 1.750, -0.500)"));
    // The bed went two cells right, was saved there and stands there in the rebuilt house.
    EXPECT_TRUE(said(*play, "decoration: placed Bed-0 (-0.500, 1.750, -0.500)"));
    EXPECT_TRUE(saidStarting(*play, "decoration: saved room 0: Bed 0+536+0+(-0.500, 1.750, -0.500);"));
    EXPECT_TRUE(said(*play, "home again: rebuilt Bed-0 (-0.500, 1.750, -0.500)"));
    EXPECT_EQ(play->lines().back(), "play-through done");
}

TEST_F(PlayThroughTest, AStepTapsButtonsByInjectedInputAndFailsOnAMissingOne) {
    engine::RectTransform* screen = scenes::kit::screen("Canvas");
    int clicks = 0;
    scenes::kit::button(screen, "Go", "Go", {0, 0})->onClick.add(screen->gameObject(), [&] { ++clicks; });
    scenes::PlayRoute route;
    route.push_back(std::make_unique<ScriptedStep>("first", 5, tapThenSay));
    route.push_back(std::make_unique<ScriptedStep>("second", 5, [](PlayThrough& play) -> engine::Routine {
        co_await play.tapButton("Missing");
    }));
    route.push_back(std::make_unique<ScriptedStep>("third", 5, tapThenSay));
    bool outcome = true;
    PlayThrough* play = PlayThrough::start(std::move(route), {}, [&](bool ok) { outcome = ok; });
    runUntilDone(play, 10);

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(play->lines(), (std::vector<std::string>{"first: step 1/3", "first: tap \"Go\" at (540, 960)", "first: tapped", "first: done",
                                                       "second: step 2/3", "second: failed: no button \"Missing\"",
                                                       "play-through failed"}));
}

TEST_F(PlayThroughTest, AStepThatMakesNoProgressFailsTheRunAtItsTimeout) {
    scenes::PlayRoute route;
    route.push_back(std::make_unique<ScriptedStep>("stuck", 2, waitForever));
    route.push_back(std::make_unique<ScriptedStep>("never", 5, tapThenSay));
    bool outcome = true;
    PlayThrough* play = PlayThrough::start(std::move(route), {}, [&](bool ok) { outcome = ok; });
    seconds(1.9f);
    EXPECT_FALSE(play->done());
    seconds(0.3f);
    ASSERT_TRUE(play->done());
    EXPECT_FALSE(outcome);
    EXPECT_EQ(play->lines(), (std::vector<std::string>{"stuck: step 1/2", "stuck: failed: no progress in 2 s", "play-through failed"}));
}

}  // namespace
