// The checked number conversion and the UTF-8 repair that outside data goes through.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace {
using engine::LogLevel;
using nlohmann::json;

TEST(CheckedNumber, NumbersThatDoNotFitGiveTheDefaultAndNameTheFileAndKey) {
    struct Case {
        const char* text;
        int expected;
    };
    // -7 is the default passed to numberOr, and no fitting case expects it, so it also tells the
    // last check whether a warning is due. The limits are tested on both sides: 2147483647 fits an
    // int and 2147483648 does not, even when written as 2147483648.0. Fractions are cut towards
    // zero, so -12.9 gives -12.
    const Case cases[] = {
        {"2e99", -7}, {"-2e99", -7}, {"99999999999999999990", -7}, {"31111111111111111111", -7}, {"66666666666666666660", -7},
        {"2147483648", -7}, {"-2147483649", -7}, {"2147483648.0", -7}, {"9223372036854775807", -7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"-2147483648.0", -2147483647 - 1}, {"12.9", 12},
        {"-12.9", -12}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Capture log;
        // While this object lives, warnings carry its file name. Without one they speak of "a data
        // file", as the list test below expects.
        const engine::JsonSource source("Stage 3.json");
        EXPECT_EQ(engine::numberOr(json{{"I", json::parse(c.text)}}, "I", -7), c.expected);
        EXPECT_EQ(log.count(LogLevel::Warning, "Stage 3.json: \"I\" holds"), c.expected == -7 ? 1 : 0);
    }
}

TEST(CheckedNumber, OtherTypesAndRangesAreCheckedToo) {
    EXPECT_EQ(engine::fitNumber<std::uint8_t>(json(256)), std::nullopt);
    EXPECT_EQ(engine::fitNumber<std::uint8_t>(json(-1)), std::nullopt);
    // The fraction is cut before the range is checked, so -0.5 becomes 0 and fits an unsigned
    // type, while -1 does not.
    EXPECT_EQ(engine::fitNumber<std::uint8_t>(json(-0.5)), std::uint8_t{0});
    EXPECT_EQ(engine::fitNumber<unsigned>(json(4294967295u)), 4294967295u);
    // 9.3e18 lies just above the int64 limit of about 9.22e18.
    EXPECT_EQ(engine::fitNumber<std::int64_t>(json(9.3e18)), std::nullopt);
    EXPECT_EQ(engine::fitNumber<float>(json(1e300)), std::nullopt);
    EXPECT_EQ(engine::fitNumber<float>(json(0.25)), 0.25f);
    EXPECT_EQ(engine::fitNumber<double>(json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
    // Text is not parsed as a number, even when it holds digits.
    EXPECT_EQ(engine::fitNumber<int>(json("12")), std::nullopt);
}

TEST(CheckedNumber, ListsAndMapsCheckEveryEntryAndOtherValuesConvertAsBefore) {
    engine::Log::Capture log;
    // An entry that does not fit becomes 0 and keeps its place, so the list stays three long. In
    // the map below the bad key 3e20 likewise turns into key 0 and keeps its value 4.
    EXPECT_EQ(engine::checkedGet<std::vector<int>>(json::parse("[1, 31111111111111111111, 3]"), "Star"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ((engine::checkedGet<std::map<int, int>>(json::parse("[[1, 2], [3e20, 4]]"), "ModeLevelData")),
              (std::map<int, int>{{1, 2}, {0, 4}}));
    EXPECT_EQ(log.count(LogLevel::Warning, "a data file: \"Star\" holds"), 1);
    EXPECT_EQ(engine::checkedGet<std::string>(json("text"), "Name"), "text");
    // A value of the wrong shape throws, unlike a number out of range, which is replaced and
    // logged. A missing key is neither: it quietly gives the default.
    EXPECT_THROW(engine::checkedGet<std::vector<int>>(json("text"), "Star"), json::type_error);
    EXPECT_THROW(engine::numberOr(json::array(), "I", 0), json::type_error);
    EXPECT_EQ(engine::numberOr(json::object(), "I", 5), 5);
}

TEST(Utf8, RepairReplacesEveryIllFormedSequenceAndKeepsValidText) {
    struct Case {
        std::string in, out;
    };
    // EF BF BD is U+FFFD, the replacement character. In these cases each bad byte gets its own:
    // two for the overlong pair, three for the surrogate, four for the value past the limit, with
    // the "x" after it kept.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xAC", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // past U+10FFFF
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::repairUtf8(c.in), c.out);
        EXPECT_TRUE(engine::isValidUtf8(engine::repairUtf8(c.in)));
        // Text counts as valid exactly when repair leaves it unchanged.
        EXPECT_EQ(engine::isValidUtf8(c.in), c.in == c.out);
    }
}

}  // namespace
