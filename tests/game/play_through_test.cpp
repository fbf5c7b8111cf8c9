/*
 * Runs scripted play-throughs frame by frame and judges them by the lines they log and by the
 * result handed to the end callback. Two tests drive the full home route from boot and look for
 * expected lines; two others build short routes from ScriptedStep to pin down how a failing or
 * stalled step ends the run. A play-through advances only while the test calls step(), so a test
 * starts it, steps until done() or a time limit, and reads lines() afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "_Scripts/CleanerGameplay/CleanWin.h"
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
        // Hitting the limit is not reported here, so callers check done() themselves.
        for (float t = 0; t < limit && !play->done(); t += 1.0f / 60.0f) step();
    }
    static bool said(const PlayThrough& play, const std::string& line) {
        return std::find(play.lines().begin(), play.lines().end(), line) != play.lines().end();
    }
    static bool saidStarting(const PlayThrough& play, const std::string& start) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        return std::any_of(play.lines().begin(), play.lines().end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    static bool saidMatching(const PlayThrough& play, const std::string& pattern) {
        // The pattern must fit a whole line, so open endings need an explicit ".*".
        const std::regex re(pattern);
        return std::any_of(play.lines().begin(), play.lines().end(), [&](const std::string& l) { return std::regex_match(l, re); });
    }
    static std::string dump(const PlayThrough& play) {
        std::string all;
        for (const auto& l : play.lines()) all += l + "\n";
        return all;
    }
};

// A step that runs a routine given by the test.
class ScriptedStep : public scenes::PlayStep {
public:
    // The body is kept in the step because a lambda coroutine reads its captures through the
    // lambda object, which must outlive the running routine.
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
    // A failed tap still returns control to this routine, so it must leave by itself; otherwise
    // "tapped" would be logged after a missing button.
    if (play.failed()) co_return;
    play.say("tapped");
}

engine::Routine waitForever(PlayThrough&) {
    // As a local of a coroutine the predicate lives in the coroutine's frame, so it stays valid
    // for as long as the wait is suspended.
    auto never = [] { return false; };
    co_await PlayThrough::until(never);
}

TEST_F(PlayThroughTest, TheHomeRouteMovesTheStartingPropAndFindsItRebuiltAtHome) {
    scenes::registerAll(engine());
    engine().boot();
    std::vector<std::string> printed;
    // Starts as false, so a callback that is never called also fails the check below.
    bool outcome = false;
    PlayThrough* play = PlayThrough::start(
        scenes::homeRoute(), [&](const std::string& line) { printed.push_back(line); }, [&](bool ok) { outcome = ok; });
    runUntilDone(play, 300);

    ASSERT_TRUE(play->done());
    EXPECT_TRUE(outcome) << (printed.empty() ? "" : printed.back());
    // The line callback must receive the same lines, in the same order, as the play-through
    // stores.
    EXPECT_EQ(printed, play->lines());
    for (const char* step : {"boot: done", "dress-up exit: done", "home: done", "decoration: done", "home again: done"})
        EXPECT_TRUE(said(*play, step)) << step;
    EXPECT_TRUE(said(*play, "dress-up exit: left for \"MainScene\""));
    EXPECT_TRUE(said(*play, "decoration: starting prop Bed-0 (-2.500, 1.750, -0.500)"));
    // The bed went two cells right, was saved there and stands there in the rebuilt house.
    EXPECT_TRUE(said(*play, "decoration: placed Bed-0 (-0.500, 1.750, -0.500)"));
    // The x coordinate goes from -2.500 to -0.500, so the two cells are one unit each. Only the
    // beginning of the saved text is compared; what follows the bed's record is left open.
    EXPECT_TRUE(saidStarting(*play, "decoration: saved room 0: Bed 0+536+0+(-0.500, 1.750, -0.500);"));
    EXPECT_TRUE(said(*play, "home again: rebuilt Bed-0 (-0.500, 1.750, -0.500)"));
    EXPECT_EQ(play->lines().back(), "play-through done");
}

TEST_F(PlayThroughTest, TheHomeRouteWalksANewPlayersRoadThroughTheFirstLevelAndAMissionToItsFinishedRoom) {
    scenes::registerAll(engine());
    engine().boot();
    bool outcome = false;
    PlayThrough* play = PlayThrough::start(scenes::homeRoute(), {}, [&](bool ok) { outcome = ok; });
    runUntilDone(play, 300);
    ASSERT_TRUE(play->done());
    // Stops at a failed run, since the missing lines of the road would only repeat that one
    // failure. The dump shows where it broke off.
    ASSERT_TRUE(outcome) << dump(*play);

    // Each entry is a regular expression for a whole line, so literal question marks and
    // parentheses are escaped. Ranges stand where the run may vary: the first reward may be 35 to
    // 42 gems. Each entry is searched for among all lines, so the order of this list is not itself
    // checked.
    const char* road[] = {
        "home at stage 1: stage 1; hints: level; due: TutorialLevel; rooms shown: 0",
        "level list: started level 0",
        "first level: the tutorial hand is shown",
        "first level: 6 of 6 items on a marker of their kind: .*",
        "first level: won with 5 stars; reward (3[5-9]|4[0-2]) gems; screenshot saved",
        "first level: claimed: gems [0-9]+ -> [0-9]+",
        "first level: opened the prop reel",
        "first level: home; \"Tutorial\" 2; .*",
        "home at stage 2: stage 2; hints: decoration; due: TutorialDecor; rooms shown: 0",
        "decoration walk-through: done; stage 3",
        "home after decorating: stage 4; hints: none; due: none; rooms shown: 0, 1",
        "mission: Emma offers level 1 at stage 4",
        "mission: Emma: \"Hi there! Could you help me with my bedroom\\?\"",
        "mission: Player: \"Of course! What happened\\?\"",
        "mission: started level 1",
        "mission level: no tutorial hand",
        "mission level: won with 5 stars; .*; screenshot saved",
        "mission level: opened the costume reel",
        "finished room: level 1's spot shows 3 items of 3 records, tile 0, paint 0; camera at \\(9.0, -13.0\\) by the spot at \\(9.0, -13.0\\)",
        "finished room: its character only talks now",
    };
    for (const char* line : road) EXPECT_TRUE(saidMatching(*play, line)) << line << "\n" << dump(*play);
    // Each win kept its room's picture for the level list.
    for (int level : {0, 1}) EXPECT_TRUE(std::filesystem::exists(CleanWin::ScreenshotPath(level))) << level;
}

TEST_F(PlayThroughTest, AStepTapsButtonsByInjectedInputAndFailsOnAMissingOne) {
    engine::RectTransform* screen = scenes::kit::screen("Canvas");
    int clicks = 0;
    scenes::kit::button(screen, "Go", "Go", {0, 0})->onClick.add(screen->gameObject(), [&] { ++clicks; });
    scenes::PlayRoute route;
    route.push_back(std::make_unique<ScriptedStep>("first", 5, tapThenSay));
    // Nothing follows the tap, so this routine needs no check of failed().
    route.push_back(std::make_unique<ScriptedStep>("second", 5, [](PlayThrough& play) -> engine::Routine {
        co_await play.tapButton("Missing");
    }));
    route.push_back(std::make_unique<ScriptedStep>("third", 5, tapThenSay));
    // Starts as true, so the false expected below can only come from the callback.
    bool outcome = true;
    PlayThrough* play = PlayThrough::start(std::move(route), {}, [&](bool ok) { outcome = ok; });
    runUntilDone(play, 10);

    // The third step would tap the same button again, so a single click shows that the run ended
    // at the second.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(outcome);
    // The whole log is compared: the failing step gets no "done" line, the third step logs nothing
    // and the closing line tells of the failure. The button placed at {0, 0} is tapped at (540,
    // 960).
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
    // With a timeout of 2 s the run must still be alive after 1.9 s and be over after 2.2 s.
    seconds(1.9f);
    EXPECT_FALSE(play->done());
    seconds(0.3f);
    ASSERT_TRUE(play->done());
    EXPECT_FALSE(outcome);
    // The step named "never" must leave no line, as a timeout ends the whole run and not just the
    // stuck step.
    EXPECT_EQ(play->lines(), (std::vector<std::string>{"stuck: step 1/2", "stuck: failed: no progress in 2 s", "play-through failed"}));
}

}  // namespace
