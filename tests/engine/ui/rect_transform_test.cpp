/*
 * Checks how a rectangle's anchors, pivot, size and anchored position turn into a local position
 * and back. The tests set one group of values and read the other, then resize or replace the
 * parent to see which values are kept. Nothing here runs a frame: results are expected right after
 * a write, also in children further down. Most rectangles hang under a 400 × 200 parent whose
 * pivot is in the centre, so its lower left corner is at (-200, -100).
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using namespace ui_testing;

// The overloads take 2D and 3D values; callers wrap a local position in Vec2 to leave z out of the
// comparison.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

using RectTransformTest = UiTest;

// In the second case the anchor is the parent's lower left corner, so the local position is (-200
// + 10, -100 + 20) = (-190, -80). The offsets are the rectangle's corners relative to the anchors:
// (10, 20), and with the size added (110, 70). In the last case the width stretches: 400 - 20 =
// 380, with 10 left free on either side.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        // The values set on the child; the next line holds the values expected from them.
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 size, local, offsetMin, offsetMax;
    };
    // The parent is 400 × 200 with its pivot in the centre, so its rectangle spans -200..200, -100..100.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {100, 50}, {-190, -80}, {10, 20}, {110, 70}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {100, 50}, {190, 80}, {-110, -70}, {-10, -20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {360, 180}, {0, 0}, {20, 10}, {-20, -10}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 30}, {0, 5}, {380, 30}, {0, -95}, {10, 5}, {-10, 35}},
    };
    RectTransform* parent = box("parent", nullptr, {400, 200});
    for (const Case& c : cases) {
        // A new child for each case, so no value is carried over from the one before.
        RectTransform* rt = ui::createUIObject("child", parent);
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchored);
        expectNear(rt->rect().size(), c.size);
        expectNear(Vec2(rt->localPosition()), c.local);
        expectNear(rt->offsetMin(), c.offsetMin);
        expectNear(rt->offsetMax(), c.offsetMax);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdges) {
    RectTransform* parent = box("parent", nullptr, {400, 200});
    RectTransform* rt = ui::createUIObject("child", parent);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({});
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    // 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140. Setting the upper offset must leave the lower
    // one where it was.
    expectNear(rt->rect().size(), {360, 140});
    expectNear(rt->offsetMin(), {10, 20});
    expectNear(rt->offsetMax(), {-30, -40});
    rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
    // With stretched anchors sizeDelta is the difference from the anchored span, so a width of 100
    // in a 400 wide parent is 100 - 400 = -300.
    EXPECT_NEAR(rt->sizeDelta().x, -300, 1e-3f);
}

TEST_F(RectTransformTest, AParentResizeKeepsAnchoredPositionsAndStretches) {
    RectTransform* parent = box("parent", nullptr, {400, 200});
    RectTransform* corner = ui::createUIObject("corner", parent);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setSizeDelta({40, 40});
    corner->setAnchoredPosition({-30, -30});
    RectTransform* fill = ui::createUIObject("fill", parent);
    fill->setAnchors({0, 0}, {1, 1});
    fill->setSizeDelta({});
    RectTransform* inner = ui::createUIObject("inner", fill);
    inner->setAnchors({0, 0}, {0, 0});
    inner->setAnchoredPosition({5, 5});

    // The one write has to reach two levels: it resizes fill, and that moves the corner inner is
    // anchored to.
    parent->setSizeDelta({800, 600});
    expectNear(corner->anchoredPosition(), {-30, -30});
    // The parent's upper right corner is now at (400, 300), and (-30, -30) from there is (370,
    // 270).
    expectNear(Vec2(corner->localPosition()), {370, 270});
    expectNear(fill->rect().size(), {800, 600});
    // The lower left corner of fill moved to (-400, -300), so inner lands 5 units inside it.
    expectNear(Vec2(inner->localPosition()), {-395, -295});
}

TEST_F(RectTransformTest, PlainTransformWritesAreTakenUp) {
    RectTransform* parent = box("parent", nullptr, {400, 200});
    RectTransform* rt = ui::createUIObject("child", parent);
    rt->setAnchors({0, 0}, {0, 0});
    rt->setLocalPosition({-150, -50, 3});
    // The anchor is at (-200, -100), so the local position (-150, -50) reads as 50 units from it
    // on both axes.
    expectNear(rt->anchoredPosition(), {50, 50});
    expectNear(rt->anchoredPosition3D(), {50, 50, 3});
    rt->setPosition({0, 0, 0});
    expectNear(rt->anchoredPosition(), {200, 100});
    // A direct write followed by a parent resize still keeps the written anchored position.
    rt->setLocalPosition({-190, -90, 0});
    // The anchored position isn't read between the write and this resize. The write has to be
    // converted with the old parent size, giving (10, 10); with the new size it would come out as
    // (-90, -40).
    parent->setSizeDelta({200, 100});
    expectNear(rt->anchoredPosition(), {10, 10});
    expectNear(Vec2(rt->localPosition()), {-90, -40});
}

TEST_F(RectTransformTest, InstantiatedUnderAParentKeepsTheLayoutBuilt) {
    // The builder sets up the root before the root has the canvas as its parent, so stretched
    // sizes can only be settled once it is instantiated there.
    Template popup("Popup", [](GameObject& root) {
        auto* rt = root.addComponent<RectTransform>();
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({});
        RectTransform* close = ui::createUIObject("Close", rt);
        close->setAnchors({1, 1}, {1, 1});
        close->setSizeDelta({80, 80});
        close->setAnchoredPosition({-50, -50});
    });
    RectTransform* canvas = box("canvas", nullptr, {1080, 1920});
    // With false the copy keeps its anchored layout instead of its world place, so the stretched
    // root takes the canvas's full size.
    GameObject* copy = popup.instantiate(canvas, false);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    expectNear(rt->rect().size(), {1080, 1920});
    auto* close = dynamic_cast<RectTransform*>(rt->find("Close"));
    expectNear(close->anchoredPosition(), {-50, -50});
    // Half of the canvas less the inset: 540 - 50 = 490 and 960 - 50 = 910.
    expectNear(Vec2(close->localPosition()), {490, 910});
}

TEST_F(RectTransformTest, ReparentingWithWorldPositionKeepsTheWorldPlace) {
    RectTransform* a = box("a", nullptr, {400, 200}, {0, 0});
    RectTransform* b = box("b", nullptr, {100, 100}, {500, 0});
    RectTransform* rt = box("child", a, {10, 10}, {20, 0});
    rt->setParent(b, true);
    expectNear(rt->position(), {20, 0, 0});
    // The child stays at world x = 20 while its new parent's centre is at 500, hence 20 - 500 =
    // -480.
    expectNear(rt->anchoredPosition(), {-480, 0});
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
    RectTransform* rt = box("r", nullptr, {200, 100});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({10, 20});
    rt->setLocalScale({2, 2, 1});
    // The corners run from the lower left over the upper left and upper right to the lower right.
    auto c = rt->getWorldCorners();
    expectNear(c[0], {10, 20, 0});
    expectNear(c[1], {10, 220, 0});
    expectNear(c[2], {410, 220, 0});
    expectNear(c[3], {410, 20, 0});
    rt->setLocalEulerAngles({0, 0, 90});
    c = rt->getWorldCorners();
    // Turned by 90 degrees about the pivot, the scaled diagonal (400, 200) becomes (-200, 400).
    expectNear(c[2], {10 - 200, 20 + 400, 0});
}

TEST_F(RectTransformTest, InsetFromEdges) {
    RectTransform* parent = box("parent", nullptr, {400, 200});
    RectTransform* rt = ui::createUIObject("child", parent);
    rt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    rt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    Rect place = placeInParent(rt);
    EXPECT_NEAR(place.x, 10, 1e-3f);
    EXPECT_NEAR(place.y, 20, 1e-3f);
    EXPECT_NEAR(place.width, 50, 1e-3f);
    EXPECT_NEAR(place.height, 30, 1e-3f);
    // An inset on the opposite edge replaces the earlier one on that axis: x = 400 - 5 - 40 = 355,
    // and likewise y = 200 - 0 - 10 = 190.
    rt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 40);
    rt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0, 10);
    place = placeInParent(rt);
    EXPECT_NEAR(place.x, 355, 1e-3f);
    EXPECT_NEAR(place.y, 190, 1e-3f);
}

}  // namespace
