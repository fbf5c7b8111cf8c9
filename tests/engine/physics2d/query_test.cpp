/*
 * Checks point containment on single 2D colliders, the layer-name table, and the point, ray and
 * 3D-ray queries of Physics2D. Each geometry test builds its colliders through one fixture helper,
 * then asks either the collider itself or Physics2D, which searches the colliders that currently
 * exist. The queries run without stepping the engine first, so a new collider or a changed
 * transform has to count immediately. Expected results depend on z position and then on creation
 * order, so swapping two make calls can change an answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class QueryTest : public EngineTest {
protected:
    // Tests that set no size rely on the defaults, a 1 x 1 box and a circle of radius 0.5. That is
    // why a ray from the origin meets the box at x = 3 after 2.5 and the circle at x = 8 after
    // 7.5.
    template <class C>
    C* make(const char* name, Vec3 position = {}, int layer = 0) {
        auto* go = GameObject::create(name);
        go->transform()->setPosition(position);
        go->setLayer(layer);
        return go->addComponent<C>();
    }
};

struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

TEST_F(QueryTest, BoxFollowsOffsetRotationAndScale) {
    auto* box = make<BoxCollider2D>("box", {10, 0, 0});
    box->setSize({2, 1});
    box->setOffset({1, 0});
    // The offset puts the centre at (11, 0), so the box covers x 10..12 and y -0.5..0.5. Points
    // exactly on an edge or corner count as inside.
    const PointCase cases[] = {
        {"centre", {11, 0}, true},       {"left edge", {10, 0}, true},   {"beyond left", {9.9f, 0}, false},
        {"top edge", {11, 0.5f}, true},  {"above", {11, 0.6f}, false},   {"right corner", {12, -0.5f}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(box->overlapPoint(c.point), c.inside) << c.name;

    box->transform()->setEulerAngles({0, 0, 90});
    box->transform()->setLocalScale({2, 1, 1});
    // Offset (1, 0) scaled by 2 and turned: centre at (10, 2); size 4 x 1 turned: 1 wide, 4 tall.
    EXPECT_TRUE(box->overlapPoint({10, 3.9f}));
    EXPECT_TRUE(box->overlapPoint({10.45f, 2}));
    EXPECT_FALSE(box->overlapPoint({11, 2}));
    EXPECT_FALSE(box->overlapPoint({10, 4.1f}));
    // The bounds are aligned to the world axes and enclose the turned shape: x 9.5..10.5 and y
    // 0..4.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.min().x, 9.5f, 1e-4f);
    EXPECT_NEAR(b.max().y, 4, 1e-4f);
}

TEST_F(QueryTest, CircleRadiusTakesTheLargerScale) {
    auto* circle = make<CircleCollider2D>("circle");
    circle->setRadius(1);
    // A circle stays a circle under uneven scale: the 3 on y gives a radius of 3 along x as well.
    circle->transform()->setLocalScale({1, 3, 1});
    EXPECT_TRUE(circle->overlapPoint({2.9f, 0}));
    EXPECT_FALSE(circle->overlapPoint({3.1f, 0}));
}

TEST_F(QueryTest, PolygonHandlesConcaveShapesAndHoles) {
    auto* poly = make<PolygonCollider2D>("L");
    poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->overlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));  // the notch
    EXPECT_TRUE(poly->overlapPoint({1, 1.5f}));      // on the notch's edge

    auto* ring = make<PolygonCollider2D>("ring", {10, 0, 0});
    ring->setPathCount(2);
    // The second path lies within the first and cuts a hole. World x = 11.5 is local 1.5, between
    // the hole's edge at 1 and the outer edge at 2, while the centre falls in the hole.
    ring->setPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    ring->setPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_TRUE(ring->overlapPoint({11.5f, 0}));
    EXPECT_FALSE(ring->overlapPoint({10, 0}));
    EXPECT_THROW(ring->getPath(2), std::out_of_range);
}

TEST_F(QueryTest, CapsuleRoundsItsEnds) {
    auto* capsule = make<CapsuleCollider2D>("capsule");
    // Standing up, the capsule has end circles of radius 0.5 centred at y = 1 and y = -1. The
    // point (0.45, 1.45) is about 0.64 from the upper centre and so outside, but at y = 0.9 the
    // straight side still holds x = 0.45.
    capsule->setSize({1, 3});
    EXPECT_TRUE(capsule->overlapPoint({0, 1.45f}));
    EXPECT_FALSE(capsule->overlapPoint({0.45f, 1.45f}));  // outside the round end
    EXPECT_TRUE(capsule->overlapPoint({0.45f, 0.9f}));
    capsule->setDirection(CapsuleDirection2D::Horizontal);
    // Lying down, 3 wide and 1 tall would need size (3, 1); (1, 3) lying down is a circle of 1.5.
    EXPECT_TRUE(capsule->overlapPoint({0, 1.45f}));
    EXPECT_TRUE(capsule->overlapPoint({1.4f, 0}));
    EXPECT_FALSE(capsule->overlapPoint({1.2f, 1.2f}));
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::nameToLayer("Floor"), -1);
    LayerMask::setLayerName(3, "Floor");
    EXPECT_EQ(LayerMask::nameToLayer("Floor"), 3);
    EXPECT_EQ(LayerMask::layerToName(3), "Floor");
    EXPECT_EQ(LayerMask::layerToName(40), "");
    // A mask has one bit per layer, so layer 3 gives 1 << 3 = 8. A name without a layer adds no
    // bit, as "Nothing" shows on the next line.
    EXPECT_EQ(LayerMask::getMask("Floor"), 8);
    EXPECT_EQ(LayerMask::getMask("Default", "UI", "Nothing"), 1 | 32);
    restart();
    EXPECT_EQ(LayerMask::nameToLayer("Floor"), -1);  // the table belongs to the run
}

TEST_F(QueryTest, PointQueriesRespectMasksAndComeByZ) {
    auto* back = make<BoxCollider2D>("back", {0, 0, 5});
    auto* front = make<BoxCollider2D>("front", {0, 0, -1}, 3);
    auto* ignored = make<BoxCollider2D>("ignored", {0, 0, -2}, 2);
    auto* twin = make<BoxCollider2D>("twin", {0, 0, 5});

    // "ignored" has the lowest z, yet "front" wins because the default mask leaves out layer 2.
    // Only kAllLayers brings it back.
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}), front);
    EXPECT_EQ(Physics2D::overlapPointAll({0.2f, 0.2f}), (std::vector<Collider2D*>{front, back, twin}));
    EXPECT_EQ(Physics2D::overlapPointAll({0.2f, 0.2f}, Physics2D::kAllLayers),
              (std::vector<Collider2D*>{ignored, front, back, twin}));
    // The masks pick single layers: 8 is layer 3, 1 is layer 0, and 16 is layer 4, which holds no
    // collider here.
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}, 8), front);
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}, 1), back);
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}, 16), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({3, 3}), nullptr);
}

TEST_F(QueryTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* a = make<BoxCollider2D>("a");
    auto* b = make<BoxCollider2D>("b");
    auto* c = make<BoxCollider2D>("c");
    a->setEnabled(false);
    b->gameObject()->setActive(false);
    destroy(c->gameObject());
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);  // at once, not at the end of the frame
    step();
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    // Only a and b may be touched from here on, since c was destroyed and the step has passed.
    // Both return without another step, in creation order.
    a->setEnabled(true);
    b->gameObject()->setActive(true);
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}), (std::vector<Collider2D*>{a, b}));
}

TEST_F(QueryTest, RaycastFindsTheNearestSurface) {
    auto* near = make<BoxCollider2D>("near", {3, 0, 0});
    auto* far = make<CircleCollider2D>("far", {8, 0, 0});
    RaycastHit2D hit = Physics2D::raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The fraction is the distance over the ray's length, here 2.5 / 20 = 0.125.
    EXPECT_NEAR(hit.fraction, 2.5f / 20, 1e-5f);
    EXPECT_EQ(hit.transform(), near->transform());

    auto all = Physics2D::raycastAll({0, 0}, {2, 0}, 20);  // direction need not be unit
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, far);
    // Distance is in world units even though the direction has length 2; otherwise this would read
    // 3.75.
    EXPECT_NEAR(all[1].distance, 7.5f, 1e-4f);

    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {-1, 0}));
    // Mask 2 selects layer 1, while both colliders sit on layer 0.
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 20, 2));
    RaycastHit2D slanted = Physics2D::raycast({8, 5}, {0, -1});
    EXPECT_EQ(slanted.collider, far);
    EXPECT_NEAR(slanted.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(slanted.normal.y, 1, 1e-4f);
    EXPECT_EQ(slanted.fraction, 0);  // unlimited length
}

TEST_F(QueryTest, RaycastStartingInsideHitsAtTheOrigin) {
    auto* floor = make<BoxCollider2D>("floor", {0, 0, 0}, 3);
    floor->setSize({4, 1});
    floor->setIsTrigger(true);  // queries hit triggers too
    // From y = 0.2 a ray of length 0.1 ends at y = 0.1, well short of the bottom face at -0.5. The
    // hit can therefore come only from starting inside, and its normal points back against the
    // ray.
    RaycastHit2D hit = Physics2D::raycast({0.5f, 0.2f}, {0, -1}, 0.1f, 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, floor);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vec2{0.5f, 0.2f}));
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);

    // No direction: a query at the point.
    EXPECT_EQ(Physics2D::raycast({1.9f, 0}, {0, 0}, 10, 8).collider, floor);
    // The floor covers x -2..2, so 2.1 is outside, and the length of 10 has no effect without a
    // direction.
    EXPECT_FALSE(Physics2D::raycast({2.1f, 0}, {0, 0}, 10, 8));
}

TEST_F(QueryTest, EqualDistancesBreakTiesByZThenCreation) {
    auto* first = make<BoxCollider2D>("first", {0, 0, 1});
    auto* second = make<BoxCollider2D>("second", {0, 0, 1});
    auto* lower = make<BoxCollider2D>("lower", {0, 0, 0});
    // All three boxes present their left face at x = -0.5, 4.5 from the start. "lower" was created
    // last but comes first because its z is smaller.
    auto hits = Physics2D::raycastAll({-5, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, lower);
    EXPECT_EQ(hits[1].collider, first);
    EXPECT_EQ(hits[2].collider, second);
}

TEST_F(QueryTest, RayIntersectionMeetsEachColliderInItsPlane) {
    auto* deep = make<BoxCollider2D>("deep", {0, 0, 5});
    auto* shallow = make<BoxCollider2D>("shallow", {0.3f, 0, 1});
    make<BoxCollider2D>("behind", {0, 0, -20});
    Ray ray{{0, 0, -10}, {0, 0, 1}};
    // Distance runs along the ray from z = -10, so the plane z = 1 is met at 11 and z = 5 at 15.
    // The box at z = -20 lies behind the start.
    auto hits = Physics2D::getRayIntersectionAll(ray, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, shallow);
    EXPECT_NEAR(hits[0].distance, 11, 1e-4f);
    EXPECT_EQ(hits[1].collider, deep);
    // Length 12 ends at z = 2, past "shallow" but before "deep"; length 10 ends at z = 0, before
    // both.
    EXPECT_EQ(Physics2D::getRayIntersection(ray, 12).collider, shallow);
    EXPECT_FALSE(Physics2D::getRayIntersection(ray, 10));

    Ray slanted{{0, 0, -10}, Vec3{1, 0, 10}.normalized()};
    // Crosses z = 1 at x = 1.1, right of "shallow" (-0.2..0.8), and z = 5 at x = 1.5, right of "deep".
    EXPECT_FALSE(Physics2D::getRayIntersection(slanted, 100));
    // The start at x = -3 is outside deep's x range of -0.5..0.5, so there is no hit although the
    // ray later passes through the box.
    Ray inPlane{{-3, 0, 5}, {1, 0, 0}};  // lying in deep's plane: only its start counts
    EXPECT_FALSE(Physics2D::getRayIntersection(inPlane, 100));
}

}  // namespace
