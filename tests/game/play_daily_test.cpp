// The home route's daily draws: day 1 of the calendar claimed at stage 3, the gift's counter at
// stage 4.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "engine/core/core.h"
#include "engine/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/play/play_through.h"
#include "scenes/play/route.h"
#include "support/engine_fixture.h"

namespace {

using scenes::PlayThrough;

class PlayDailyTest : public testing_support::EngineTest {
protected:
    PlayDailyTest() { engine::Log::setEcho(false); }
};

TEST_F(PlayDailyTest, TheRouteClaimsDayOneAndShowsTheGiftsCounter) {
    scenes::registerAll(engine());
    engine().boot();
    bool outcome = false;
    PlayThrough* play = PlayThrough::start(scenes::homeRoute(), {}, [&](bool ok) { outcome = ok; });
    // The limit counts simulated time: at most about 10800 calls of step(), so a stuck route ends
    // here and is caught by the ASSERT below.
    for (float t = 0; t < 180 && !play->done(); t += 1.0f / 60.0f) step();

    ASSERT_TRUE(play->done());
    const auto& lines = play->lines();
    EXPECT_TRUE(outcome) << (lines.empty() ? "" : lines.back());
    auto has = [&](const std::string& pattern) {
        const std::regex re(pattern);
        // regex_match needs the whole line to fit, so a pattern must cover it from end to end.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, re); });
    };
    // [1-9][0-9]* refuses a claim of 0 gems.
    EXPECT_TRUE(has("calendar: day 1 claimed: [1-9][0-9]* gems, \"OpenCount\" 1"));
    EXPECT_TRUE(has("calendar: done"));
    // Accepts 60:00 down to 59:50, as some seconds may pass between the start of the countdown and
    // the reading.
    EXPECT_TRUE(has("gift: the box's counter shows \"(60:00|59:5[0-9])\""));
    EXPECT_TRUE(has("gift: done"));
    EXPECT_EQ(engine::Prefs::getInt("Tutorial"), 4);
}

}  // namespace
