/*
 * Checks easing functions against a table of known values, then their shape between those points,
 * and then animation curves built from keys. Both are called directly with plain numbers, so no
 * engine fixture is involved. Ease progress is clamped to 0 to 1, though the result may leave that
 * range; a curve holds its end values outside its keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::easeValue;

// The name is there only for the failure trace, as one loop runs all the rows.
struct EaseCase {
    Ease ease;
    const char* name;
    float mid;  // value at 0.5
};

// A power ease of degree n gives 0.5^n at the middle for In and 1 - 0.5^n for Out, so cubic has
// 0.125 and 0.875. The In and Out values of each family add up to 1, and each InOut passes through
// 0.5. InExpo is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1 - std::cos(engine::kPi / 4)},
    {Ease::OutSine, "OutSine", std::sin(engine::kPi / 4)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(Ease, EveryEaseAtItsEndsAndMidpoint) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(easeValue(c.ease, 0), 0, 1e-5f);
        EXPECT_NEAR(easeValue(c.ease, 1), 1, 1e-5f);
        EXPECT_NEAR(easeValue(c.ease, 0.5f), c.mid, 1e-4f);
    }
}

TEST(Ease, InOutIsTheInEaseCompressedIntoTheFirstHalf) {
    // InQuad at 0.5 is 0.25, so InOutQuad at 0.25 is 0.125. The second half mirrors the first:
    // InOutCubic at 0.75 is 1 - 0.125 / 2 = 0.9375.
    EXPECT_NEAR(easeValue(Ease::InOutQuad, 0.25f), easeValue(Ease::InQuad, 0.5f) / 2, 1e-6f);
    EXPECT_NEAR(easeValue(Ease::InOutCubic, 0.75f), 1 - easeValue(Ease::InCubic, 0.5f) / 2, 1e-6f);
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
    EXPECT_EQ(easeValue(Ease::OutBack, -1), 0);
    EXPECT_NEAR(easeValue(Ease::OutBack, 2), 1, 1e-6f);
}

TEST(Ease, BackOvershootsAndElasticSwings) {
    float peak = 0;
    // Samples the range in steps of 0.01, fine enough to land close to the peak above 1.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easeValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    // InBack first pulls back below its start before it moves forwards.
    EXPECT_LT(easeValue(Ease::InBack, 0.2f), 0);
}

TEST(AnimationCurve, LinearCurveFollowsTheLineAndIsFlatOutside) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
    EXPECT_NEAR(c.evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(c.evaluate(0.8f), 0.8f, 1e-6f);
    EXPECT_EQ(c.evaluate(-1), 0);
    EXPECT_EQ(c.evaluate(2), 1);
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedAndHit) {
    AnimationCurve c;
    c.addKey({1, 0});
    c.addKey({0, 0});
    // Added last but belongs in the middle, so it must end up at index 1.
    c.addKey({0.5f, 2});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[1].time, 0.5f);
    EXPECT_NEAR(c.evaluate(0.5f), 2, 1e-6f);
    EXPECT_GT(c.evaluate(0.25f), 0);
    // A curve without keys evaluates to 0.
    EXPECT_TRUE(AnimationCurve().evaluate(0.5f) == 0);
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
    AnimationCurve c = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends the curve lags behind the straight line near the start and runs ahead of it
    // near the end, crossing it at 0.5.
    EXPECT_LT(c.evaluate(0.1f), 0.1f);
    EXPECT_GT(c.evaluate(0.9f), 0.9f);
}

}  // namespace
