/*
 * Feeds argument lists to the command-line parser and compares the options and the error texts
 * that come back. The tests share only the parse helper and no state, so their order does not
 * matter. Between them they cover both ways of writing a value, the defaults that must survive,
 * and the exact wording of each mistake.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace {

// Lets a test write its arguments as a braced list. The views point at string literals, which
// outlive the parsed result.
app::ParsedOptions parse(std::vector<std::string_view> args) { return app::parseOptions(args); }

// If --headless took the next word as its value, "--seconds" would disappear in the first case and
// "8" would be left over as an unknown option.
TEST(Options, FlagsWithoutAValueNeverSwallowTheNextFlag) {
    struct Case {
        std::vector<std::string_view> args;
        float seconds;
        bool headless;
    };
    const Case cases[] = {
        {{"--headless", "--seconds", "8"}, 8, true},
        {{"--seconds", "8", "--headless"}, 8, true},
        {{"--seconds=8", "--headless"}, 8, true},
        {{"--puzzle", "--seconds", "2.5"}, 2.5f, false},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        EXPECT_TRUE(parsed.errors.empty()) << c.args.front();
        // Stops the test here when the value is missing, since the next line dereferences it.
        ASSERT_TRUE(parsed.options.seconds.has_value()) << c.args.front();
        EXPECT_FLOAT_EQ(*parsed.options.seconds, c.seconds) << c.args.front();
        EXPECT_EQ(parsed.options.headless, c.headless) << c.args.front();
    }
}

TEST(Options, ValuesAreRead) {
    // "--shot=9.5=b.png" has two equals signs: the first ends the flag, the second parts the time
    // 9.5 from the file b.png.
    const auto parsed = parse({"--data", "saves", "--size", "540x960", "--shot", "7=a.png", "--shot=9.5=b.png",
                               "--scene", "MainScene", "--draw-threads", "3"});
    ASSERT_TRUE(parsed.errors.empty());
    const app::Options& o = parsed.options;
    EXPECT_EQ(o.data, "saves");
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // Both entries are indexed below, so a wrong count has to end the test.
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_FLOAT_EQ(o.shots[0].at, 7);
    EXPECT_EQ(o.shots[0].file, "a.png");
    EXPECT_FLOAT_EQ(o.shots[1].at, 9.5f);
    EXPECT_EQ(o.shots[1].file, "b.png");
    EXPECT_EQ(o.afterSplash, "MainScene");
    EXPECT_EQ(o.drawThreads, 3);
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_FALSE(o.headless);
}

TEST(Options, PlayThroughsAreAskedFor) {
    const auto home = parse({"--play-through", "--headless"});
    EXPECT_TRUE(home.errors.empty());
    EXPECT_TRUE(home.options.homePlayThrough);
    EXPECT_TRUE(home.options.headless);
    EXPECT_FALSE(home.options.seconds.has_value()) << "the run picks its own limit";
}

TEST(Options, PuzzleFlagsOpenThePuzzleScene) {
    // The same text as kRoomSortScene, written out so that a change to the name on one side shows
    // up here.
    EXPECT_EQ(parse({"--puzzle"}).options.afterSplash, "RoomSort");
    const auto through = parse({"--puzzle-play-through"});
    EXPECT_EQ(through.options.afterSplash, "RoomSort");
    EXPECT_TRUE(through.options.playThrough);
}

TEST(Options, MistakesAreNamedAndLeaveTheDefaults) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // Each row holds a single mistake. A missing value gives the short message, and a following
    // flag counts as missing; a value that is there but unusable is quoted after "not". "8s" shows
    // that a number must be read to its end, "7=" that a file name may not be empty.
    const Case cases[] = {
        {{"--seconds"}, "--seconds wants <seconds>"},
        {{"--seconds", "--headless"}, "--seconds wants <seconds>"},
        {{"--seconds", "soon"}, "--seconds wants <seconds>, not \"soon\""},
        {{"--seconds", "-1"}, "--seconds wants <seconds>, not \"-1\""},
        {{"--seconds", "8s"}, "--seconds wants <seconds>, not \"8s\""},
        {{"--size", "540x"}, "--size wants <width>x<height>, not \"540x\""},
        {{"--size", "0x960"}, "--size wants <width>x<height>, not \"0x960\""},
        {{"--size", "5000x960"}, "--size wants <width>x<height>, not \"5000x960\""},
        {{"--shot", "a.png"}, "--shot wants <seconds>=<file>, not \"a.png\""},
        {{"--shot", "7="}, "--shot wants <seconds>=<file>, not \"7=\""},
        {{"--draw-threads", "0"}, "--draw-threads wants <count>, not \"0\""},
        {{"--draw-threads", "many"}, "--draw-threads wants <count>, not \"many\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"8"}, "unknown option \"8\""},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        ASSERT_EQ(parsed.errors.size(), 1u) << c.error;
        EXPECT_EQ(parsed.errors[0], c.error);
        // A rejected value must leave nothing behind: "540x" has a readable width, yet the width
        // stays at 1080.
        EXPECT_FALSE(parsed.options.seconds.has_value()) << c.error;
        EXPECT_EQ(parsed.options.width, 1080) << c.error;
        EXPECT_TRUE(parsed.options.shots.empty()) << c.error;
        EXPECT_EQ(parsed.options.drawThreads, 0) << c.error;
    }
}

TEST(Options, EveryFlagIsInTheUsage) {
    const std::string text = app::usage();
    // This list is kept by hand, so a new flag is checked only once it is added here.
    for (std::string_view flag : {"--seconds", "--data", "--size", "--shot", "--scene", "--puzzle", "--puzzle-play-through",
                                  "--play-through", "--draw-threads", "--headless", "--help"})
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    EXPECT_TRUE(parse({"--help"}).options.help);
}

}  // namespace
