/*
 * Checks a formatter that turns floats into short text and a quasi-random point sequence, both
 * through static calls. The formatter's result depends on its argument alone, so a table of value
 * and text pairs drives it, and a few tests pin its constants and the input it refuses. The
 * sequence keeps its position and counter between calls, so its tests use the engine fixture and
 * call Reset before they compare positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Korbit/Runtime/Utilities/Text/UtilsNumber.h"
#include "Korbit/Runtime/Utilities/UtilsHaltonSequence.h"
#include "support/engine_fixture.h"

using Korbit::UtilsNumber;

struct FormatCase {
    float value;
    const char* text;
};
// Names the case in test output instead of dumping its bytes (padding included).
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " -> " << c.text; }

class UtilsNumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(UtilsNumberFormat, WritesTheShortText) {
    EXPECT_EQ(UtilsNumber::Format(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, UtilsNumberFormat,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{2.5f, "2"}, FormatCase{3.5f, "4"},
                                           FormatCase{-2.5f, "-2"}, FormatCase{9999.4f, "9999"},
                                           FormatCase{9999.5f, "10000"}, FormatCase{10000, "10K"},
                                           FormatCase{12345, "12.34K"}, FormatCase{999999, "999.99K"},
                                           FormatCase{1000000, "1M"}, FormatCase{1500000, "1.5M"},
                                           FormatCase{123456789.0f, "123.45M"}, FormatCase{1e9f, "1B"},
                                           FormatCase{2.5e12f, "2.49T"},
                                           FormatCase{1125899906842624.0f, "1.12aa"},
                                           FormatCase{1e18f, "999.99aa"}, FormatCase{1e21f, "1ac"}));

TEST(UtilsNumber, ConstantsAreTheDesignerValues) {
    EXPECT_EQ(UtilsNumber::charA, 97);
    EXPECT_STREQ(UtilsNumber::strFormat, "{0:0.##}{1}");
    EXPECT_EQ(UtilsNumber::minValueFormat, 10000.0f);
    ASSERT_EQ(UtilsNumber::units.size(), 5u);
    EXPECT_EQ(UtilsNumber::units.at(0), "");
    EXPECT_EQ(UtilsNumber::units.at(4), "T");
}

TEST(UtilsNumber, UnitsBeyondTheTableUseTwoLetters) {
    // Floats end at k = 12, "ah"; the letter pair after "az" lies past their range.
    EXPECT_EQ(UtilsNumber::Format(3.0e36f), "3ah");
}

TEST(UtilsNumber, NonFiniteValuesAreRejected) {
    EXPECT_THROW(UtilsNumber::Format(NAN), std::invalid_argument);
    EXPECT_THROW(UtilsNumber::Format(INFINITY), std::invalid_argument);
}

class UtilsHalton : public testing_support::EngineTest {};

TEST_F(UtilsHalton, RunsTheRadicalInversesPerAxis) {
    Korbit::UtilsHaltonSequence::Reset();
    const float xs[] = {0.5f, 0.25f, 0.75f, 0.125f, 0.625f, 0.375f, 0.875f, 0.0625f};
    const float ys[] = {1 / 3.f, 2 / 3.f, 1 / 9.f, 4 / 9.f, 7 / 9.f, 2 / 9.f, 5 / 9.f, 8 / 9.f};
    const float zs[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.04f, 0.24f, 0.44f, 0.64f};
    for (int i = 0; i < 8; ++i) {
        // Step 3 shows the pattern: 3 is 11 in base 2, 10 in base 3 and 3 in base 5, and mirrored
        // at the point these give 3/4, 1/9 and 3/5. The returned count starts at 1 after a Reset.
        EXPECT_EQ(Korbit::UtilsHaltonSequence::Increment(true, true, true), i + 1);
        engine::Vec3 p = Korbit::UtilsHaltonSequence::currentPosition();
        EXPECT_NEAR(p.x, xs[i], 1e-6) << i;
        EXPECT_NEAR(p.y, ys[i], 1e-6) << i;
        EXPECT_NEAR(p.z, zs[i], 1e-6) << i;
    }
}

TEST_F(UtilsHalton, AxesThatAreOffStandStillButCountersAdvance) {
    Korbit::UtilsHaltonSequence::Reset();
    EXPECT_EQ(Korbit::UtilsHaltonSequence::Increment(false, true, false), 1);
    EXPECT_EQ(Korbit::UtilsHaltonSequence::Increment(true, false, false), 2);
    engine::Vec3 p = Korbit::UtilsHaltonSequence::currentPosition();
    // x missed the first step, so the second one's carry takes 0.5 off 0 before adding 0.25.
    EXPECT_NEAR(p.x, -0.25f, 1e-6);
    EXPECT_NEAR(p.y, 1 / 3.f, 1e-6);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(UtilsHalton, ResetStartsOverAndEachRunHasItsOwnState) {
    Korbit::UtilsHaltonSequence::Increment(true, true, true);
    Korbit::UtilsHaltonSequence::Reset();
    EXPECT_EQ(Korbit::UtilsHaltonSequence::currentPosition(), engine::Vec3{});
    Korbit::UtilsHaltonSequence::Increment(true, true, true);
    // The step before this leaves a nonzero position, so the zero below has to come from the new
    // run.
    restart();
    EXPECT_EQ(Korbit::UtilsHaltonSequence::currentPosition(), engine::Vec3{});
    EXPECT_EQ(Korbit::UtilsHaltonSequence::Increment(true, true, true), 1);
}
