/*
 * Walks agents over navigation meshes built from a room and box-shaped props, and checks where
 * they go, what they report and when. The order matters throughout: a surface must be built before
 * an agent can stand on it, setDestination only records a request, and the next step plans the
 * path and moves the agent. Asynchronous builds also land during a step. The last test repeats one
 * busy scene in two runs and demands equal positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nav_fixture.h"

namespace {

using namespace engine;
using nav_testing::distanceToBox;
using nav_testing::NavTest;

// Also the remaining distance an agent reports while it has no path.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(NavTest, ADestinationIsPendingUntilTheNextNavStep) {
    room()->buildNavMesh();
    NavAgent* a = agent({-5, 0}, 3);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_EQ(a->remainingDistance(), kInf);
    EXPECT_FALSE(a->hasPath());
    ASSERT_TRUE(a->setDestination({5, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), kInf);
    step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    // The straight way is 10 long; less is left because the step that planned the path also moved
    // the agent.
    EXPECT_LT(a->remainingDistance(), 10.0f);
    EXPECT_GT(a->velocity().x, 0);
    EXPECT_EQ(a->transform()->position().z, 3);  // z is kept
}

TEST_F(NavTest, ArrivalEndsWithinTheStoppingDistanceAtRest) {
    struct Case {
        float stopping;
        float speed;
    };
    room()->buildNavMesh();
    // Covers no stopping distance as well as short and long ones, each with another speed.
    for (Case c : {Case{0, 3.5f}, Case{0.5f, 2}, Case{1.5f, 6}}) {
        NavAgent* a = agent({-5, -2});
        a->setStoppingDistance(c.stopping);
        a->setSpeed(c.speed);
        ASSERT_TRUE(a->setDestination({4, 3, 0}));
        ASSERT_GE(walk(a), 0) << c.stopping;
        EXPECT_LE(a->remainingDistance(), c.stopping + 1e-4f);
        // Compared exactly: an arrived agent is at rest, not merely slow.
        EXPECT_EQ(a->velocity(), Vec3{});
        Vec3 p = a->transform()->position();
        // The object may be off by up to one frame's movement. With the last case that is 1.5 + 6
        // / 60 = 1.6.
        EXPECT_LE(Vec2::distance({p.x, p.y}, {4, 3}), c.stopping + c.speed / 60 + 1e-3f);
        // Standing still it stays put.
        frames(5);
        EXPECT_EQ(a->transform()->position(), p);
        destroy(a->gameObject());
    }
}

TEST_F(NavTest, DestinationsSnapInsidePropsAndEndAtTheNearestReachablePoint) {
    room();
    box("Bed", {0, 0}, {2, 2}, 1);
    box("Island", {24, 0}, {4, 4}, 0);  // walkable but not joined to the room
    surface_->buildNavMesh();
    NavAgent* a = agent({-5, 0});

    // The point is inside the bed, which spans -1 to 1, so the destination becomes a mesh point at
    // least the agent's radius outside it.
    ASSERT_TRUE(a->setDestination({0.2f, 0, 0}));
    Vec3 d = a->destination();
    EXPECT_GE(distanceToBox({d.x, d.y}, {0, 0}, {2, 2}), kRadius - 1e-3f);
    EXPECT_LE(distanceToBox({d.x, d.y}, {0, 0}, {2, 2}), 1.0f);
    ASSERT_GE(walk(a), 0);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);

    // The island has a mesh of its own from about x = 22, so the request is accepted. Only
    // planning finds that no way leads there, and the path ends at the nearest point in the room.
    ASSERT_TRUE(a->setDestination({24, 0, 0}));
    step();
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    Vec3 end = a->pathCorners().back();
    // The room's right edge, kept by the radius (and up to a few voxels more).
    EXPECT_LE(end.x, 8 - kRadius + 1e-3f);
    EXPECT_GE(end.x, 8 - kRadius - 0.5f);
    EXPECT_LE(std::fabs(end.y), 1.0f);
    ASSERT_GE(walk(a), 0);
    EXPECT_NEAR(a->transform()->position().x, end.x, 1e-3f);
}

TEST_F(NavTest, BadCallsAnswerFalseOrDoNothingAndSetNothing) {
    room()->buildNavMesh();
    NavAgent* a = agent({-5, 0});
    ASSERT_TRUE(a->setDestination({2, 2, 0}));
    step();
    Vec3 before = a->destination();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Log::Capture log;
    EXPECT_FALSE(a->setDestination({40, 40, 0}));  // no mesh near
    // A refused request must leave the earlier destination and path in force.
    EXPECT_EQ(a->destination(), before);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->setDestination({nan, 0, 0}));
    EXPECT_FALSE(a->warp({0, kInf, 0}));
    EXPECT_FALSE(a->warp({40, 40, 0}));
    // Four calls were refused but three warnings name the agent: one of the refusals is silent.
    EXPECT_EQ(log.count(LogLevel::Warning, "Walker"), 3);

    a->setEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({1, 1, 0}));
    EXPECT_FALSE(a->warp({1, 1, 0}));
    a->resetPath();
    // The destination, the warp and the reset each warn; asking isOnNavMesh() does not.
    EXPECT_EQ(log.count(LogLevel::Warning, "disabled agent"), 3);

    // An agent far from any mesh stays off it.
    NavAgent* lost = agent({50, 50});
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->setDestination({0, 0, 0}));
    lost->resetPath();
    EXPECT_EQ(log.count(LogLevel::Warning, "not on a navigation mesh"), 2);
    EXPECT_EQ(lost->transform()->position(), (Vec3{50, 50, 0}));
}

TEST_F(NavTest, WarpAndEnablingPutTheAgentOnTheNearestMeshPoint) {
    room();
    box("Sofa", {0, 0}, {4, 2}, 1);
    surface_->buildNavMesh();
    NavAgent* a = agent({0, 0.2f});  // inside the sofa
    Vec3 p = a->transform()->position();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_GE(distanceToBox({p.x, p.y}, {0, 0}, {4, 2}), kRadius - 1e-3f);
    ASSERT_TRUE(a->setDestination({5, 3, 0}));
    // The destination above is still pending, so the warp has to drop the request as well as the
    // path.
    ASSERT_TRUE(a->warp({-6, -4, 0}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_NEAR(a->transform()->position().x, -6, 1e-3f);
    // Re-enabled somewhere else (the floor touch does this), it lands on the mesh there.
    a->setEnabled(false);
    // Inside the room but only 0.1 from its right and top edges, closer than the mesh comes.
    a->transform()->setPosition({7.9f, 5.9f, 0});
    a->setEnabled(true);
    Vec3 q = a->transform()->position();
    EXPECT_LE(q.x, 8 - kRadius + 1e-3f);
    EXPECT_LE(q.y, 6 - kRadius + 1e-3f);
}

TEST_F(NavTest, AnAgentEnabledBeforeAnAsynchronousBuildAttachesOnTheFrameTheMeshLands) {
    room();
    NavAgent* a = agent({-5, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    step();
    surface_->buildNavMeshAsync();
    EXPECT_TRUE(surface_->isBuilding());
    EXPECT_FALSE(surface_->hasMesh());
    EXPECT_FALSE(a->isOnNavMesh());
    // One step both lands the mesh and attaches the waiting agent, so a caller needs no further
    // frame before setting a destination.
    step();
    EXPECT_FALSE(surface_->isBuilding());
    EXPECT_TRUE(surface_->hasMesh());
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->setDestination({5, 0, 0}));
}

TEST_F(NavTest, ARequestDuringABuildWaitsAndTheLatestWins) {
    room()->buildNavMeshAsync();
    box("First", {0, 0}, {2, 2}, 1);
    // One build runs and at most one waits. This request waits until the one below takes its
    // place.
    surface_->buildNavMeshAsync();
    auto* second = box("Second", {4, 0}, {2, 2}, 1);
    surface_->buildNavMeshAsync();  // replaces the waiting one
    destroy(second);                // the waiting build holds its own copy
    step();                         // the first build lands: nothing cut yet
    Vec3 hit;
    // With a reach of just 0.05 the point itself must be on the mesh, so the first build cannot
    // contain the prop added after it.
    EXPECT_TRUE(surface_->samplePosition({0, 0, 0}, 0.05f, hit));
    EXPECT_TRUE(surface_->isBuilding());
    step();  // the latest request lands with both props
    EXPECT_FALSE(surface_->isBuilding());
    // The nearest edge of the prop is 1 away from its centre, so a reach of 0.9 finds no mesh if
    // the prop was cut out.
    EXPECT_FALSE(surface_->samplePosition({0, 0, 0}, 0.9f, hit));
    EXPECT_FALSE(surface_->samplePosition({4, 0, 0}, 0.9f, hit));
    // A build now drops what runs and waits.
    box("Third", {-4, 0}, {2, 2}, 1);
    surface_->buildNavMeshAsync();
    surface_->buildNavMeshAsync();
    // The mesh is ready when this returns, with the third prop in it and nothing left to land
    // later.
    surface_->buildNavMesh();
    EXPECT_FALSE(surface_->isBuilding());
    EXPECT_FALSE(surface_->samplePosition({-4, 0, 0}, 0.9f, hit));
}

TEST_F(NavTest, ARebuildWithANewPropReRoutesAWalkingAgent) {
    room()->buildNavMesh();
    NavAgent* a = agent({-6, 0});
    a->setSpeed(2);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(20);
    // The agent must still be well left of the cabinet, which will fill x from -1 to 1, for the
    // new route to matter.
    EXPECT_LT(a->transform()->position().x, -4);
    EXPECT_EQ(a->pathCorners().size(), 2u);  // straight across
    box("Cabinet", {0, 0}, {2, 6}, 1);
    surface_->buildNavMeshAsync();
    step();  // the mesh lands and the walk is planned again at this frame's nav step
    EXPECT_FALSE(a->pathPending());
    // The cabinet spans y from -3 to 3 and blocks the straight line, so the path needs corners
    // besides its two ends.
    EXPECT_GT(a->pathCorners().size(), 2u);
    // The limit of 900 frames ends the loop if the agent gets stuck; the check after it then
    // fails. The distance is tested in each frame because a cut corner would show only briefly.
    for (int f = 0; f < 900 && a->remainingDistance() > 0; ++f) {
        step();
        Vec3 p = a->transform()->position();
        ASSERT_GE(distanceToBox({p.x, p.y}, {0, 0}, {2, 6}), kRadius - 1e-3f) << "frame " << f;
    }
    EXPECT_NEAR(a->transform()->position().x, 6, 1e-3f);
}

TEST_F(NavTest, AgentsFollowTheirObjectWhenSomethingElseMovesIt) {
    room()->buildNavMesh();
    NavAgent* a = agent({-6, -3});
    ASSERT_TRUE(a->setDestination({6, -3, 0}));
    frames(10);
    // Moves the object from y = -3 to y = 3 behind the agent's back. The agent must take over the
    // new place and plan from there, not pull the object back.
    a->transform()->setPosition({-6, 3, 0});
    step();
    Vec3 p = a->transform()->position();
    EXPECT_GT(p.y, 2.9f);
    EXPECT_NEAR(a->pathCorners().front().y, 3, 1e-3f);
    ASSERT_GE(walk(a), 0);
    EXPECT_NEAR(a->transform()->position().y, -3, 1e-3f);
}

TEST_F(NavTest, RotationFlagsTurnTheObjectOnlyWhenOn) {
    room()->buildNavMesh();
    NavAgent* still = agent({-6, -3});
    still->transform()->setLocalEulerAngles({10, 0, 30});
    ASSERT_TRUE(still->setDestination({-6, 3, 0}));
    NavAgent* turning = agent({6, -3});
    turning->setUpdateRotation(true);
    turning->setUpdateUpAxis(true);
    turning->transform()->setLocalEulerAngles({10, 0, 0});
    ASSERT_TRUE(turning->setDestination({6, 3, 0}));
    frames(10);
    // With both flags left off, walking must not change even the tilt on x.
    EXPECT_EQ(still->transform()->localEulerAngles(), (Vec3{10, 0, 30}));
    Vec3 e = turning->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    // Walking along +y gives 90, so the heading is measured from +x. The up-axis flag also takes
    // the tilt of 10 on x back to 0.
    EXPECT_NEAR(e.z, 90, 1e-2f);
}

// The same scene, built asynchronously and walked, twice in fresh runs.
class NavRuns : public NavTest {
public:
    // Returns two positions per frame, agent `a` at even and `b` at odd indices, 480 in all.
    // Nothing in it may depend on the clock or on chance, or the two runs could differ for reasons
    // outside the navigation code.
    std::vector<Vec3> track() {
        room();
        box("Bed", {-2, 1}, {3, 2}, 1);
        box("Table", {3, -2}, {2, 2}, 1);
        surface_->buildNavMeshAsync();
        NavAgent* a = agent({-7, -5});
        NavAgent* b = agent({7, 5});
        std::vector<Vec3> out;
        for (int f = 0; f < 240; ++f) {
            // By frame 2 the first mesh has landed. The agents swap corners, so their ways cross
            // the room in opposite directions.
            if (f == 2) a->setDestination({7, 5, 0}), b->setDestination({-7, -5, 0});
            // Rebuilds while both agents are walking, so that the landing frame and the new
            // planning are compared too.
            if (f == 60) {
                box("Lamp", {1, 0}, {1, 1}, 1);
                surface_->buildNavMeshAsync();
            }
            // Frame lengths vary in a fixed pattern, one long frame and then two short ones, to
            // cover uneven steps without losing repeatability.
            step(f % 3 == 0 ? 1.0f / 30 : 1.0f / 60);
            out.push_back(a->transform()->position());
            out.push_back(b->transform()->position());
        }
        return out;
    }
};

TEST_F(NavRuns, TwoRunsMatchFrameByFrame) {
    std::vector<Vec3> first = track();
    restart();
    std::vector<Vec3> second = track();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality, without a tolerance. Stops at the first difference, where sample i belongs
    // to frame i / 2.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    // Agent `a` at frames 5 and 200. Two runs in which nobody moved would match as well, and this
    // rules that out.
    EXPECT_NE(first[10], first[400]);
}

}  // namespace
