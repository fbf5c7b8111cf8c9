/*
 * Checks the tweens made for transforms: moves, scales, rotations, jumps, punches, shakes and
 * paths, and how they end with their transform or by a kill. Each test sets a start pose, creates
 * tweens and steps time in ticks of 0.1 s or finer, comparing the pose on the way and at the end.
 * Linear easing is used where a half-way value is checked, so that it can be worked out by hand.
 * Several tests chain tweens on one transform, where each starts from the pose the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class TransformTweensTest : public testing_support::EngineTest {
protected:
    TransformTweensTest() {
        tf = GameObject::create("subject")->transform();
        parent = GameObject::create("parent")->transform();
    }
    // One tick is 0.1 s, so ten of them finish a tween of one second.
    void tick(int n = 1) { frames(n, 0.1f); }
    static void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    Transform* tf;
    Transform* parent;
};

TEST_F(TransformTweensTest, WorldAndLocalMoves) {
    parent->setPosition({10, 0, 0});
    // Passing false keeps the local pose, so the subject lands at world x = 10. Half way to 20 is
    // 15, and the end is 10 in local terms.
    tf->setParent(parent, false);
    tweens::move(tf, {20, 4, 0}, 1).setEase(Ease::Linear);
    tick(5);
    expectNear(tf->position(), {15, 2, 0});
    tick(5);
    expectNear(tf->localPosition(), {10, 4, 0});

    tweens::localMove(tf, {0, 0, 0}, 1).setEase(Ease::Linear);
    // The local move starts from (10, 4), where the world move ended.
    tick(5);
    expectNear(tf->localPosition(), {5, 2, 0});
    tick(5);
    expectNear(tf->position(), {10, 0, 0});
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxes) {
    tf->setPosition({1, 2, 3});
    // Both tweens run at once on the same transform, so each must write its own axis only, or one
    // would undo the other. The z of 3 must survive both.
    tweens::moveX(tf, 5, 1);
    tweens::moveY(tf, -2, 1);
    tick(10);
    expectNear(tf->position(), {5, -2, 3});
    tweens::localMoveX(tf, 0, 1);
    tweens::localMoveY(tf, 0, 1);
    tick(10);
    expectNear(tf->localPosition(), {0, 0, 3});
}

TEST_F(TransformTweensTest, SnappedMoveStaysOnWholeUnits) {
    tweens::move(tf, {10, 0, 0}, 1, true).setEase(Ease::Linear);
    // A third of the way gives 3.3, which snapping turns into 3.
    step(0.33f);
    EXPECT_EQ(tf->position().x, 3);
}

TEST_F(TransformTweensTest, UniformAndVectorScale) {
    // With from() the given value becomes the start and the current scale the end. It is applied
    // at once, before the first tick.
    tweens::scale(tf, 0.3f, 0.5f).from();
    expectNear(tf->localScale(), {0.3f, 0.3f, 0.3f});
    tick(5);
    expectNear(tf->localScale(), {1, 1, 1});
    tweens::scale(tf, Vec3{2, 3, 1}, 1).setEase(Ease::Linear);
    tick(5);
    // Half way from (1, 1, 1) to (2, 3, 1).
    expectNear(tf->localScale(), {1.5f, 2, 1});
}

TEST_F(TransformTweensTest, RotateModes) {
    // For the two add modes endZ is an amount to turn by, not a target: 30 plus half of 90 is 75.
    struct Case {
        RotateMode mode;
        float startZ, endZ;
        float midZ;  // after half the time, as a raw angle or modulo 360
    };
    const Case cases[] = {
        {RotateMode::Fast, 350, 10, 0},          // the short way over 0
        {RotateMode::FastBeyond360, 0, 720, 0},  // two full turns: half is one full turn
        {RotateMode::FastBeyond360, 0, 180, 90},
        {RotateMode::LocalAxisAdd, 30, 90, 75},
        {RotateMode::WorldAxisAdd, 30, 90, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        tf->setLocalEulerAngles({0, 0, c.startZ});
        Tween t = tweens::localRotate(tf, {0, 0, c.endZ}, 1, c.mode).setEase(Ease::Linear);
        tick(5);
        // Brings the angle into 0 to 360. The comparison then goes through deltaAngle, so that
        // 359.99 and 0 count as close.
        float mid = std::fmod(tf->localEulerAngles().z + 360, 360);
        EXPECT_NEAR(std::fabs(math::deltaAngle(mid, c.midZ)), 0, 1e-2f);
        // Lets the tween finish, so that it cannot write over the start angle of the next case.
        tick(5);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayEveryFrame) {
    tf->setLocalEulerAngles({0, 0, 350});
    tweens::localRotate(tf, {0, 0, 10}, 1).setEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        tick();
        float z = tf->localEulerAngles().z;
        // The short way from 350 to 10 stays within ten degrees of 0, whereas the long way would
        // pass through 180.
        EXPECT_TRUE(z >= 349.9f || z <= 10.1f) << z;
    }
}

TEST_F(TransformTweensTest, WorldRotationUnderARotatedParent) {
    parent->setEulerAngles({0, 0, 90});
    tf->setParent(parent, false);
    tweens::rotate(tf, {0, 0, 180}, 1);
    tick(10);
    EXPECT_NEAR(tf->eulerAngles().z, 180, 1e-2f);
    // The target is a world angle: 180 less the parent's 90 leaves 90 locally.
    EXPECT_NEAR(tf->localEulerAngles().z, 90, 1e-2f);
}

TEST_F(TransformTweensTest, JumpArcsAndLands) {
    tf->setPosition({0, 0, 0});
    // One hop of height 1: half way, x is 2 and the arc is at its top.
    tweens::jump(tf, {4, 0, 0}, 1, 1, 1).setEase(Ease::Linear);
    tick(5);
    expectNear(tf->position(), {2, 1, 0});
    tick(5);
    expectNear(tf->position(), {4, 0, 0});

    // Two hops, so at half time the subject is back on the line from (4, 0) to (0, 2), whose
    // middle is (2, 1).
    tweens::localJump(tf, {0, 2, 0}, 1, 2, 1).setEase(Ease::Linear);
    tick(5);
    expectNear(tf->localPosition(), {2, 1, 0});  // between two hops, on the straight line
    tick(5);
    expectNear(tf->localPosition(), {0, 2, 0});
}

TEST_F(TransformTweensTest, PunchesSwingAndComeBack) {
    tf->setLocalPosition({1, 1, 0});
    float peak = 0, low = 0;
    tweens::punchPosition(tf, {0, 2, 0}, 1, 4, 0.5f).onUpdate([&] {
        // Both extremes are measured from the resting height of 1.
        peak = std::max(peak, tf->localPosition().y - 1);
        low = std::min(low, tf->localPosition().y - 1);
    });
    // Steps of 0.01 s make sure that a frame falls close to each extreme.
    seconds(1, 0.01f);
    EXPECT_NEAR(peak, 2, 1e-2f);
    // 2 * 0.75 * 0.5 = 0.75, on the opposite side.
    EXPECT_NEAR(low, -0.75f, 1e-2f);  // second swing: 3/4 strength, half back
    expectNear(tf->localPosition(), {1, 1, 0});

    tweens::punchScale(tf, {0.25f, 0.25f, 0.25f}, 0.5f, 2, 1).setEase(Ease::InOutSine);
    tweens::punchRotation(tf, {0, 0, 45}, 0.15f, 50, 1);
    // Longer than both punches, so scale and rotation should be back at rest.
    seconds(1, 0.01f);
    expectNear(tf->localScale(), {1, 1, 1});
    EXPECT_NEAR(std::fabs(math::deltaAngle(tf->localEulerAngles().z, 0)), 0, 1e-3f);
}

TEST_F(TransformTweensTest, ShakesStayWithinTheStrengthAndComeBack) {
    tf->setLocalPosition({5, 5, 0});
    float widest = 0;
    tweens::shakePosition(tf, 1, {1, 0.5f, 0}, 10).onUpdate([&] {
        Vec3 d = tf->localPosition() - Vec3{5, 5, 0};
        // Each axis has its own limit and is checked on every update, not only at the end.
        EXPECT_LE(std::fabs(d.x), 1 + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 0.5f + 1e-4f);
        widest = std::max(widest, d.length());
    });
    seconds(1, 0.01f);
    // Guards against a shake that passes the limits simply by not moving.
    EXPECT_GT(widest, 0.3f);
    expectNear(tf->localPosition(), {5, 5, 0});

    tweens::shakeRotation(tf, 0.5f, {0, 0, 20});
    tweens::shakeScale(tf, 0.5f, {0.2f, 0.2f, 0}, 10, 90, false);
    seconds(0.6f, 0.01f);
    expectNear(tf->localScale(), {1, 1, 1});
    EXPECT_NEAR(std::fabs(math::deltaAngle(tf->localEulerAngles().z, 0)), 0, 1e-3f);
}

TEST_F(TransformTweensTest, LinearPathMovesAtAnEvenSpeed) {
    tf->setPosition({0, 0, 0});
    tweens::path(tf, {{3, 0, 0}, {3, 1, 0}}, 1).setEase(Ease::Linear);
    tick(5);
    // Time is spread by length over the legs of 3 and 1. Equal time for each leg would put the
    // subject at the corner (3, 0, 0) instead.
    expectNear(tf->position(), {2, 0, 0});  // half of the length 4
    tick(5);
    expectNear(tf->position(), {3, 1, 0});
}

TEST_F(TransformTweensTest, CatmullRomPassesThroughItsWaypoints) {
    tf->setLocalPosition({0, 0, 0});
    bool passed = false;
    tweens::localPath(tf, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, 20).setEase(Ease::Linear).onUpdate([&] {
        // Frames only sample the path, so an exact hit cannot be expected. Over 100 frames a path
        // about 3 units long moves about 0.03 a frame, well inside the tolerance.
        if (Vec3::distance(tf->localPosition(), {1, 1, 0}) < 0.06f) passed = true;
    });
    seconds(1, 0.01f);
    EXPECT_TRUE(passed);
    expectNear(tf->localPosition(), {2, 0, 0});
}

TEST_F(TransformTweensTest, CubicBezierFollowsItsControlPoints) {
    tf->setPosition({0, 0, 0});
    float highest = 0;
    // The points of a segment are its end and then its two controls, so the curve runs from (0, 0)
    // to (4, 0). At the middle each control weighs 3/8, which gives a height of 2 * 3/8 * 4 = 3.
    tweens::path(tf, {{4, 0, 0}, {0, 4, 0}, {4, 4, 0}}, 1, PathType::CubicBezier, 10).onUpdate([&] {
        highest = std::max(highest, tf->position().y);
    });
    tick(10);
    EXPECT_NEAR(highest, 3, 0.1f);  // a Bezier with both controls at height 4 peaks at 3
    expectNear(tf->position(), {4, 0, 0});
}

TEST_F(TransformTweensTest, TweenDiesWithItsTransform) {
    Tween t = tweens::move(tf, {5, 0, 0}, 1);
    tick(2);
    EXPECT_TRUE(tweens::isTweening(tf));
    destroy(tf->gameObject());
    // One update after the object's destruction is enough for the tween to go inactive.
    tick(1);
    EXPECT_FALSE(t.isActive());
    // Further updates show that nothing still writes to the destroyed transform.
    tick(10);
}

TEST_F(TransformTweensTest, KillByTransformStopsItsShortcuts) {
    tweens::move(tf, {5, 0, 0}, 1);
    tweens::scale(tf, 2.0f, 1);
    // The shortcuts use the transform as their target, so one call finds both. The true completes
    // them before they are killed, which is why the end values are in place without any tick; the
    // result is the number of tweens killed.
    EXPECT_EQ(tweens::kill(tf, true), 2);
    expectNear(tf->position(), {5, 0, 0});
    expectNear(tf->localScale(), {2, 2, 2});
}

}  // namespace
