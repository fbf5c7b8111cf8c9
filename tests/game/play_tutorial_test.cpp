// The new player's road through the scripted play-through: the level list from the first home
// start, and the decoration walk-through from stage 2 to the room it opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/play/boot_steps.h"
#include "scenes/play/play_through.h"
#include "scenes/play/tutorial_steps.h"
#include "support/engine_fixture.h"

namespace {

using scenes::PlayThrough;

// Each test builds a route, hands it to play() and then reads the returned run together with ok_.
class PlayTutorialTest : public testing_support::EngineTest {
protected:
    PlayTutorialTest() { engine::Log::setEcho(false); }

    // Boots the build list and runs the route to its end (at most `limit` seconds).
    PlayThrough* play(scenes::PlayRoute route, float limit) {
        scenes::registerAll(engine());
        // Registers a scene with one plain object only if registerAll has left the name free, so a
        // route can enter the level by name in either case. This has to happen before boot.
        if (engine().scenes().buildIndexOf("CleanerScene") < 0)
            engine().scenes().add("CleanerScene", [] { engine::GameObject::create("Cleaning level stand-in"); });
        engine().boot();
        // The result goes to a member because the tests read it after play() has returned, and a
        // run cut off by the limit still holds this callback.
        PlayThrough* run = PlayThrough::start(std::move(route), [](const std::string&) {}, [this](bool ok) { ok_ = ok; });
        for (float t = 0; t < limit && !run->done(); t += 1.0f / 60.0f) step();
        return run;
    }
    // Both tests need these two steps first, since they lead from boot to the home scene where the
    // tutorial steps begin.
    static scenes::PlayRoute throughTheDressUp() {
        scenes::PlayRoute route;
        route.push_back(scenes::bootStep());
        route.push_back(scenes::dressUpExitStep());
        return route;
    }
    static bool said(const PlayThrough& run, const std::string& line) {
        return std::find(run.lines().begin(), run.lines().end(), line) != run.lines().end();
    }
    static std::string dump(const PlayThrough& run) {
        std::string all;
        for (const auto& l : run.lines()) all += l + "\n";
        return all;
    }

    // Stays false if the run never ends, so a route that hits the limit cannot pass as a success.
    bool ok_ = false;
};

TEST_F(PlayTutorialTest, AFirstStartLeadsThroughTheLevelListIntoTheFirstLevel) {
    scenes::PlayRoute route = throughTheDressUp();
    route.push_back(scenes::tutorialHomeStep("home at stage 1"));
    route.push_back(scenes::levelListStep());
    // A route owns its steps through unique pointers, so it can only be moved into play().
    PlayThrough* run = play(std::move(route), 90);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(ok_) << dump(*run);
    EXPECT_TRUE(said(*run, "home at stage 1: stage 1; hints: level; due: TutorialLevel; rooms shown: 0")) << dump(*run);
    // On a fresh start only level 0 may be entered; the five after it are listed as locked.
    EXPECT_TRUE(said(*run, "level list: levels: 0 open, 1 locked, 2 locked, 3 locked, 4 locked, 5 locked")) << dump(*run);
    EXPECT_TRUE(said(*run, "level list: the tutorial hand points at the first level"));
    EXPECT_TRUE(said(*run, "level list: started level 0"));
}

TEST_F(PlayTutorialTest, AtStageTwoTheWalkThroughRunsToItsEndAndTheNextHomeOpensRoomOne) {
    // Must be stored before play() boots the engine, so that the first home start already finds
    // stage 2.
    engine::Prefs::setInt("Tutorial", 2);
    scenes::PlayRoute route = throughTheDressUp();
    route.push_back(scenes::tutorialHomeStep("home at stage 2"));
    route.push_back(scenes::decorWalkThroughStep());
    // The second home visit is a step of its own because the walk-through ends at stage 3, and it
    // is the next home start that reports stage 4 and shows room 1 beside room 0.
    route.push_back(scenes::tutorialHomeStep("home after decorating"));
    PlayThrough* run = play(std::move(route), 150);
    ASSERT_TRUE(run->done());
    EXPECT_TRUE(ok_) << dump(*run);
    EXPECT_TRUE(said(*run, "home at stage 2: stage 2; hints: decoration; due: TutorialDecor; rooms shown: 0")) << dump(*run);
    EXPECT_TRUE(said(*run, "decoration walk-through: started; \"TutorialDecor\" gone"));
    EXPECT_TRUE(said(*run, "decoration walk-through: done; stage 3"));
    EXPECT_TRUE(said(*run, "home after decorating: stage 4; hints: none; due: none; rooms shown: 0, 1")) << dump(*run);
}

}  // namespace
