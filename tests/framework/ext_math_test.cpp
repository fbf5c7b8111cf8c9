/*
 * Tests the helpers for vectors, colours, transforms and cameras against values worked out by
 * hand. Pure maths runs without an engine, while transforms and cameras need live objects and use
 * the engine fixture. Tables feed the angle and scale tests, where one body serves many inputs.
 * Several transform and camera tests change one object step by step, so a later expectation
 * depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"
#include "Korbit/Runtime/Extensions/ExtensionsColor.h"
#include "Korbit/Runtime/Extensions/ExtensionsTransform.h"
#include "Korbit/Runtime/Extensions/ExtensionsVector.h"
#include "Vantel/Runtime/Extensions/ExtensionsCamera.h"
#include "support/engine_fixture.h"

namespace V2 = Korbit::ExtensionsVector2;
namespace T = Korbit::ExtensionsTransform;
namespace Ortho = Korbit::ExtensionsCameraOrthographic;
namespace Persp = Korbit::ExtensionsCameraPerspective;

// A direction and its compass angle: 0 points up and angles grow clockwise, so {1, 0} is 90.
// Directions to the left give 180 to 360, as {-1, 1} does with 315, not -45.
struct AngleCase {
    engine::Vec2 v;
    float angle;
};
class CompassAngle : public ::testing::TestWithParam<AngleCase> {};
TEST_P(CompassAngle, LiesInZeroTo360) { EXPECT_NEAR(V2::ToAngle(GetParam().v), GetParam().angle, 1e-4); }
INSTANTIATE_TEST_SUITE_P(Table, CompassAngle,
                         ::testing::Values(AngleCase{{0, 1}, 0}, AngleCase{{1, 0}, 90}, AngleCase{{0, -1}, 180},
                                           AngleCase{{-1, 0}, 270}, AngleCase{{1, 1}, 45}, AngleCase{{-1, 1}, 315}));

TEST(ExtensionsVector, RotationsProductsAndRounding) {
    // Rotation runs counter-clockwise, opposite to ToAngle: {1, 0} turned by 90 degrees points up,
    // and {0, 2} turned by a quarter circle points left.
    engine::Vec2 r = V2::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    r = V2::RotateRadians({0, 2}, engine::kPi / 2);
    EXPECT_NEAR(r.x, -2, 1e-6);
    EXPECT_NEAR(r.y, 0, 1e-6);
    EXPECT_EQ(V2::MultipliedBy({2, 3}, {4, 5}), (engine::Vec2{8, 15}));
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and -2.5 becomes -2. Rounding
    // away from zero would give 1, 2 and -3.
    EXPECT_EQ(Korbit::ExtensionsVector3::RoundToInt({0.5f, 1.5f, -2.5f}), (engine::Vec3Int{0, 2, -2}));
    EXPECT_EQ(Korbit::ExtensionsVector3::FloorToInt({0.7f, -0.2f, 3}), (engine::Vec3Int{0, -1, 3}));
    EXPECT_EQ(Korbit::ExtensionsVector3::CeilToInt({0.2f, -0.7f, 3}), (engine::Vec3Int{1, 0, 3}));
    // The result is the plain sum of the four channels, alpha included, about 1.0; a Euclidean
    // length would be about 0.55. The comparison is exact, so the order of the additions matters.
    EXPECT_EQ(Korbit::ExtensionsColor::Magnitude({0.1f, 0.2f, 0.3f, 0.4f}), 0.1f + 0.2f + 0.3f + 0.4f);
}

class ExtensionsEngine : public testing_support::EngineTest {};

TEST_F(ExtensionsEngine, RandomWithinRanges) {
    bool sawEnd = false;
    for (int i = 0; i < 500; ++i) {
        float f = V2::RandomWithin({2, 3});
        EXPECT_GE(f, 2);
        // The float range may return its upper end, while the integer range below excludes it: {4,
        // 6} gives 4 or 5. The flag proves that 5, the last value allowed, does come up.
        EXPECT_LE(f, 3);
        int n = Korbit::ExtensionsVector2Int::RandomWithin({4, 6});
        EXPECT_GE(n, 4);
        EXPECT_LT(n, 6);
        sawEnd |= n == 5;
    }
    EXPECT_TRUE(sawEnd);
}

// One scale helper with the result it must give from a scale of three on each axis. The call is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct ScaleCase {
    const char* name;
    void (*apply)(engine::Transform&);
    engine::Vec3 expected;
};
// EngineTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ScaleHelpers : public testing_support::EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleHelpers, StartFromThrees) {
    auto* go = engine::GameObject::create("s");
    // Starting from 3 and not 1 separates setting from multiplying: with an argument of 2, setting
    // gives 2 and multiplying gives 6.
    go->transform()->setLocalScale({3, 3, 3});
    GetParam().apply(*go->transform());
    EXPECT_EQ(go->transform()->localScale(), GetParam().expected) << GetParam().name;
}

// Both ScaleByXYZ forms replace the scale, so 2 gives 2, 2, 2. The ScaleBy helpers for one or two
// axes multiply, so ScaleByXY(2) gives 6, 6, 3. Axes outside a helper's name keep their 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleHelpers,
    ::testing::Values(ScaleCase{"ScaleByXYZ(2)", [](engine::Transform& t) { T::ScaleByXYZ(t, 2); }, {2, 2, 2}},
                      ScaleCase{"ScaleByXYZ(1,2,3)", [](engine::Transform& t) { T::ScaleByXYZ(t, 1, 2, 3); }, {1, 2, 3}},
                      ScaleCase{"ScaleByXY(2)", [](engine::Transform& t) { T::ScaleByXY(t, 2); }, {6, 6, 3}},
                      ScaleCase{"ScaleByXZ(2)", [](engine::Transform& t) { T::ScaleByXZ(t, 2); }, {6, 3, 6}},
                      ScaleCase{"ScaleByYZ(2,3)", [](engine::Transform& t) { T::ScaleByYZ(t, 2, 3); }, {3, 6, 9}},
                      ScaleCase{"ScaleByX(2)", [](engine::Transform& t) { T::ScaleByX(t, 2); }, {6, 3, 3}},
                      ScaleCase{"SetScale(4)", [](engine::Transform& t) { T::SetScale(t, 4); }, {4, 4, 4}},
                      ScaleCase{"SetScaleXY(5)", [](engine::Transform& t) { T::SetScaleXY(t, 5); }, {5, 5, 3}},
                      ScaleCase{"SetScaleZ(1)", [](engine::Transform& t) { T::SetScaleZ(t, 1); }, {3, 3, 1}}));

TEST_F(ExtensionsEngine, PositionHelpersKeepTheOtherComponents) {
    auto* parent = engine::GameObject::create("p");
    parent->transform()->setPosition({10, 0, 0});
    auto* go = engine::GameObject::create("c");
    go->transform()->setParent(parent->transform(), false);
    go->transform()->setLocalPosition({1, 2, 3});
    engine::Transform& t = *go->transform();
    // SetX works in world space: with the parent at x 10, world x 0 means local x -10.
    T::SetX(t, 0);
    EXPECT_EQ(t.localPosition(), (engine::Vec3{-10, 2, 3}));
    T::SetLocalYZ(t, 5, 6);
    EXPECT_EQ(t.localPosition(), (engine::Vec3{-10, 5, 6}));
    // World position before the move is 0, 5, 6, so it ends at 1, 6, 6, which is local -9, 6, 6.
    T::TranslateXY(t, 1, 1);
    EXPECT_EQ(t.position(), (engine::Vec3{1, 6, 6}));
    T::TranslateLocalZ(t, -6);
    EXPECT_EQ(t.localPosition(), (engine::Vec3{-9, 6, 0}));
    T::SetLocalRotationZ(t, 30);
    EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-4);
    // RotateAroundZ adds to the present angle, 30 + 15 = 45, while SetRotationZ replaces it. The
    // parent is not rotated, so local and world angles agree.
    T::RotateAroundZ(t, 15);
    EXPECT_NEAR(t.eulerAngles().z, 45, 1e-3);
    T::SetRotationZ(t, 90);
    EXPECT_NEAR(t.eulerAngles().z, 90, 1e-3);
}

TEST_F(ExtensionsEngine, ChildrenAreSortedWalkedSwitchedAndDestroyed) {
    auto* root = engine::GameObject::create("root");
    for (const char* n : {"c", "a", "b"}) engine::GameObject::create(n)->transform()->setParent(root->transform());
    auto* grand = engine::GameObject::create("a1");
    // Child 1 is "a" only while the order is still c, a, b, so the grandchild has to be attached
    // before sorting.
    grand->transform()->setParent(root->transform()->getChild(1));

    T::SortAlphabetically(*root->transform());
    auto kids = T::GetChildren(*root->transform());
    // Three and not four: only direct children are returned, without the grandchild.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->gameObject()->name(), "a");
    EXPECT_EQ(kids[2]->gameObject()->name(), "c");
    EXPECT_EQ(kids[2]->getSiblingIndex(), 2);

    std::string walk;
    // The walk starts with the root itself and visits a parent before its children, going deep
    // before moving on to the next sibling.
    T::RecursiveAction(*root->transform(), [&](engine::Transform* t) { walk += t->gameObject()->name() + " "; });
    EXPECT_EQ(walk, "root a a1 b c ");

    T::SetActiveChildren(*root->transform(), false);
    for (auto* k : T::GetChildren(*root->transform())) EXPECT_FALSE(k->gameObject()->activeSelf());

    T::DestroyChildrenImmediate(*root->transform());
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(ExtensionsEngine, SortByKeyIsStable) {
    auto* root = engine::GameObject::create("root");
    for (const char* n : {"x2", "y1", "z2", "w1"}) engine::GameObject::create(n)->transform()->setParent(root->transform());
    // The key is the second character, so x2 and z2 tie, as do y1 and w1. Ties must keep their
    // earlier order, giving y1, w1, x2, z2.
    T::Sort(*root->transform(), [](engine::Transform* t) { return t->gameObject()->name()[1]; });
    std::string order;
    for (auto* k : T::GetChildren(*root->transform())) order += k->gameObject()->name();
    EXPECT_EQ(order, "y1w1x2z2");
}

TEST_F(ExtensionsEngine, OrthographicSizes) {
    auto* go = engine::GameObject::create("cam");
    auto* cam = go->addComponent<engine::Camera>();
    cam->setAspect(0.5f);
    go->transform()->setPosition({2, 1, -10});
    // The orthographic size is half the height. From centre 2, 1 the top is 1 + 5 = 6; the width
    // is 10 * 0.5 = 5, so the right edge is 2 + 2.5 = 4.5.
    cam->setOrthographicSize(5);
    EXPECT_FLOAT_EQ(Ortho::Top(*cam), 6);
    EXPECT_FLOAT_EQ(Ortho::Bottom(*cam), -4);
    EXPECT_FLOAT_EQ(Ortho::GetHeight(*cam), 10);
    EXPECT_FLOAT_EQ(Ortho::GetWidth(*cam), 5);
    EXPECT_FLOAT_EQ(Ortho::Right(*cam), 4.5f);
    EXPECT_FLOAT_EQ(Ortho::Left(*cam), -0.5f);
    // A width of 8 at aspect 0.5 needs a height of 16, and half of that is 8.
    EXPECT_FLOAT_EQ(Ortho::GetOrthoSizeFromWidth(*cam, 8), 8);
    Vantel::ExtensionsCamera::SetWidth(*cam, 4);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);
    Ortho::SetHeight(*cam, 3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1.5f);
    EXPECT_FLOAT_EQ(Ortho::GetOrthoSizeFromHeight(*cam, 7), 3.5f);
}

TEST_F(ExtensionsEngine, PerspectiveSizesAndFits) {
    auto* cam = engine::GameObject::create("cam")->addComponent<engine::Camera>();
    cam->setOrthographic(false);
    cam->setFieldOfView(90);
    cam->setAspect(2);
    // At 90 degrees the half height equals the distance, so 5 away gives height 10 and, at aspect
    // 2, width 20. The sign of the distance is ignored.
    engine::Vec2 size = Persp::SizeAtDistance(*cam, -5);
    EXPECT_NEAR(size.y, 10, 1e-4);
    EXPECT_NEAR(size.x, 20, 1e-4);
    EXPECT_NEAR(Persp::SizeWidthAtDistance(*cam, 5), 20, 1e-4);
    // The fits invert those sizes. The rectangle checks below also give 90, but only with the
    // right side chosen: {20, 4} fitted by height would give about 43.6 degrees, and {12, 10}
    // fitted by width about 61.9.
    EXPECT_NEAR(Persp::FOVFitHeightAtDistance(*cam, 10, 5), 90, 1e-3);
    EXPECT_NEAR(Persp::FOVFitWidthAtDistance(*cam, 20, 5), 90, 1e-3);
    // Wide rectangle that also fits in height: the width fit.
    EXPECT_NEAR(Persp::FOVFitRectAtDistance(*cam, {20, 4}, 5), 90, 1e-3);
    // Wide, but too tall for the width fit: the height fit.
    EXPECT_NEAR(Persp::FOVFitRectAtDistance(*cam, {12, 10}, 5), 90, 1e-3);
    // Taller than wide: fitted by its height only.
    EXPECT_NEAR(Persp::FOVFitRectAtDistance(*cam, {1, 10}, 5), 90, 1e-3);
}
