/*
 * Checks how a path made of straight legs turns a distance into a point and a point into a
 * distance. Most cases use one L-shaped path with legs of 4 and 3, closed by a leg of 5, so the
 * expected values can be worked out by hand. PathCurve is asked through its object's transform,
 * with an end rule for distances outside the path, while Polyline is tested directly on its
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/core.h"
#include "engine/path/path_curve.h"
#include "engine/path/polyline.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// A NaN in either point fails the comparison, so this also catches NaN results.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class PathCurveTest : public EngineTest {
protected:
    // An L: (0,0) -> (4,0) -> (4,3), length 7 open and 12 closed.
    PathCurve* newPath(bool closed) {
        auto* path = GameObject::create("Path")->addComponent<PathCurve>();
        path->setPoints({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, closed);
        return path;
    }
};

TEST_F(PathCurveTest, EndRulesBeforeInsideAndPastBothEnds) {
    using E = EndOfPathInstruction;
    struct Case {
        bool closed;
        E end;
        float distance;
        Vec3 point;
    };
    // Loop wraps by the length: on the open path -2 becomes 5, which is (4, 1), and 7 becomes 0.
    // Reverse runs back from the end over twice the length: 9 becomes 14 - 9 = 5, and 16 is 2
    // again. On the closed path 10 lies 3 along the closing leg, at (4 - 2.4, 3 - 1.8) = (1.6,
    // 1.2), and Reverse turns 13 into 11.
    const Case cases[] = {
        {false, E::Stop, -2, {0, 0, 0}},   {false, E::Stop, 5, {4, 1, 0}},    {false, E::Stop, 9, {4, 3, 0}},
        {false, E::Loop, -2, {4, 1, 0}},   {false, E::Loop, 2, {2, 0, 0}},    {false, E::Loop, 9, {2, 0, 0}},
        {false, E::Loop, 7, {0, 0, 0}},    {false, E::Reverse, -2, {2, 0, 0}}, {false, E::Reverse, 6, {4, 2, 0}},
        {false, E::Reverse, 9, {4, 1, 0}}, {false, E::Reverse, 16, {2, 0, 0}},
        {true, E::Stop, -1, {0, 0, 0}},    {true, E::Stop, 10, {1.6f, 1.2f, 0}}, {true, E::Stop, 13, {0, 0, 0}},
        {true, E::Loop, 13, {1, 0, 0}},    {true, E::Loop, -2, {1.6f, 1.2f, 0}}, {true, E::Reverse, 13, {0.8f, 0.6f, 0}},
        {true, E::Reverse, -1, {1, 0, 0}},
    };
    PathCurve* open = newPath(false);
    PathCurve* closed = newPath(true);
    EXPECT_FLOAT_EQ(open->length(), 7);
    EXPECT_FLOAT_EQ(closed->length(), 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.closed ? "closed " : "open ") << static_cast<int>(c.end) << " at " << c.distance);
        expectNear((c.closed ? closed : open)->getPointAtDistance(c.distance, c.end), c.point);
    }
}

TEST_F(PathCurveTest, ClosestDistanceOnOffAndAtCorners) {
    struct Case {
        bool closed;
        Vec3 point;
        float distance;
    };
    // The answer is the length travelled to the nearest point: beside the second leg it is 4 + 1.5
    // = 5.5. On the closed path the first corner lies at both 0 and 12, and 0 is expected.
    const Case cases[] = {
        {false, {2, 0, 0}, 2},        // on the first leg
        {false, {2, -5, 0}, 2},       // off it, below
        {false, {5, 1.5f, 0}, 5.5f},  // beside the second leg
        {false, {6, -1, 0}, 4},       // outside the corner
        {false, {-3, -3, 0}, 0},      // before the start
        {false, {4, 10, 0}, 7},       // past the end
        {true, {1.6f, 1.2f, 0}, 10},  // on the closing leg
        {true, {-1, -1, 0}, 0},       // outside the first corner
    };
    PathCurve* open = newPath(false);
    PathCurve* closed = newPath(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_NEAR((c.closed ? closed : open)->getClosestDistanceAlongPath(c.point), c.distance, 1e-4f);
    }
}

TEST_F(PathCurveTest, AMovedPathAnswersInTheWorld) {
    PathCurve* path = newPath(false);
    expectNear(path->getPointAtDistance(2), {2, 0, 0});  // measured before the move
    // The path has already been measured, so lengths and points kept from before the move would
    // give wrong answers here.
    path->transform()->setPosition({10, 5, 1});
    expectNear(path->getPointAtDistance(2, EndOfPathInstruction::Stop), {12, 5, 1});
    EXPECT_NEAR(path->getClosestDistanceAlongPath({14, 6, 1}), 5, 1e-4f);
    // Distances count in world units: the legs become 8 and 6, so 10 lies 2 up the second leg, at
    // (18, 7).
    path->transform()->setLocalScale({2, 2, 1});
    EXPECT_NEAR(path->length(), 14, 1e-4f);
    expectNear(path->getPointAtDistance(10, EndOfPathInstruction::Stop), {18, 7, 1});
}

TEST_F(PathCurveTest, DegeneratePathsNeverSpreadNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto* empty = GameObject::create("Empty")->addComponent<PathCurve>();
    empty->transform()->setPosition({3, 4, 0});
    // Without points, the path answers with its object's position.
    expectNear(empty->getPointAtDistance(5), {3, 4, 0});
    EXPECT_EQ(empty->getClosestDistanceAlongPath({1, 1, 0}), 0);
    EXPECT_EQ(empty->length(), 0);

    auto* dot = GameObject::create("Dot")->addComponent<PathCurve>();
    // Two equal points give a length of 0, by which Loop and Reverse cannot wrap. The point itself
    // is expected under each rule.
    dot->setPoints({{1, 1, 0}, {1, 1, 0}}, true);
    for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop})
        expectNear(dot->getPointAtDistance(3, end), {1, 1, 0});
    EXPECT_EQ(dot->getClosestDistanceAlongPath({5, 5, 0}), 0);

    PathCurve* path = newPath(false);
    // A distance that is not finite gives the start under each rule, even plus infinity with Stop,
    // which is not clamped to the far end.
    for (float d : {nan, inf, -inf})
        for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop})
            expectNear(path->getPointAtDistance(d, end), {0, 0, 0});
    EXPECT_EQ(path->getClosestDistanceAlongPath({nan, 0, 0}), 0);
}

TEST(PolylineTest, RepeatedPointsAreSteppedOver) {
    // The repeats stay in points() but add legs of length 0, which must not be divided by. At
    // distance 2 the answer falls exactly on such a leg.
    Polyline line({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    EXPECT_FLOAT_EQ(line.length(), 4);
    EXPECT_EQ(line.points().size(), 5u);
    expectNear(line.pointAt(0), {0, 0, 0});
    expectNear(line.pointAt(1), {1, 0, 0});
    expectNear(line.pointAt(2), {2, 0, 0});
    expectNear(line.pointAt(3), {2, 1, 0});
    EXPECT_NEAR(line.closestDistance({3, 1, 0}), 3, 1e-5f);
    Polyline single({{5, 5, 5}});
    expectNear(single.pointAt(1), {5, 5, 5});
    EXPECT_EQ(single.length(), 0);
}

}  // namespace
