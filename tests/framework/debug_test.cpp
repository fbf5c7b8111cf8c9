/*
 * Checks the text of log lines and the level they are written at. A table of cases covers the
 * shared formatter first, then both builds' logging calls are captured and compared entry by
 * entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Korbit/Runtime/Diagnostics/CDebug.h"
#include "Vantel/Runtime/Diagnostics/LDebug.h"
#include "engine/core/log.h"

using engine::Color;
using engine::LogLevel;

namespace {

struct FormatCase {
    std::optional<Color> colour;
    std::string message;
    std::string header;  // empty: no header
    std::string expected;
};

class DebugFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DebugFormat, FormsTheLine) {
    const auto& c = GetParam();
    // An empty header selects the overload without one, so no "[]" is expected in front of the
    // message.
    std::string line = c.header.empty() ? framework::GetLog(c.message, c.colour)
                                        : framework::GetLog(c.header, c.message, c.colour);
    EXPECT_EQ(line, c.expected);
}

// No colour and exact white both leave the text untagged. Channels are scaled to 255 and rounded,
// and alpha is not written: 0.5 gives 127.5, hence 80 in hex. A blue of 0.999 still rounds to FF,
// so that line is tagged #FFFFFF although the colour does not count as white. With a header, only
// the header is coloured.
INSTANTIATE_TEST_SUITE_P(
    Lines, DebugFormat,
    ::testing::Values(FormatCase{std::nullopt, "hello", "", "hello"},
                      FormatCase{Color::white(), "hello", "", "hello"},
                      FormatCase{Color::red(), "hello", "", "<color=#FF0000>hello</color>"},
                      FormatCase{Color(0, 0.5f, 1, 0.2f), "x", "", "<color=#0080FF>x</color>"},
                      // Nearly white but not within the threshold.
                      FormatCase{Color(1, 1, 0.999f, 1), "x", "", "<color=#FFFFFF>x</color>"},
                      FormatCase{Color(1, 1, 1, 0), "x", "", "<color=#FFFFFF>x</color>"},
                      FormatCase{std::nullopt, "text", "H", "[H] text"},
                      FormatCase{Color::white(), "text", "H", "[H] text"},
                      FormatCase{Color::green(), "text", "H", "[<color=#00FF00>H</color>] text"}));

// Supplies the header for the typed forms, which take it from FullName().
struct Shop {
    static std::string_view FullName() { return "Game.Shop"; }
};

TEST(DebugLog, WritesAtTheLevelOfEachFormAndFormatsObjects) {
    engine::Log::Capture log;
    Korbit::CDebug::Log("plain");
    // A number is turned into text before the colour is applied.
    Korbit::CDebug::Log(42, Color::red());
    Korbit::CDebug::LogWarning("Header", 1.5);
    Korbit::CDebug::LogError<Shop>("sold out", Color::blue());
    Vantel::LDebug::LogError<Shop>("closed");
    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].message, "plain");
    EXPECT_EQ(entries[1].message, "<color=#FF0000>42</color>");
    EXPECT_EQ(entries[2].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].message, "[Header] 1.5");
    EXPECT_EQ(entries[3].level, LogLevel::Error);
    EXPECT_EQ(entries[3].message, "[<color=#0000FF>Game.Shop</color>] sold out");
    EXPECT_EQ(entries[4].message, "[Game.Shop] closed");
}

}  // namespace
