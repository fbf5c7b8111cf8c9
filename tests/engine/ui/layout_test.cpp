/*
 * Lays out small groups of boxes and compares where the children end up. A test builds a group
 * with group(), changes its settings, calls step() so that the layout runs, and then reads the
 * children through places(). The resulting rectangles are measured from the parent's upper left
 * corner with y growing downwards. A changed setting shows in the children only after the next
 * step, so every comparison of places has a step before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

using namespace ui_testing;

class LayoutTest : public UiTest {
protected:
    void SetUp() override { canvas_ = ui::createCanvas("canvas"); }
    // A group object of the given size with n children of a given size.
    template <class G>
    G* group(Vec2 size, int n, Vec2 childSize) {
        // The children are made before the group component is added. With n = 0 the group starts
        // empty and the test adds its own children, as the nested test does.
        RectTransform* rt = box("group", canvas_->transform(), size);
        for (int i = 0; i < n; ++i) box("item" + std::to_string(i), rt, childSize);
        return rt->gameObject()->addComponent<G>();
    }
    std::vector<Rect> places(LayoutGroup* g) {
        std::vector<Rect> out;
        for (Transform* t : g->transform()->children()) out.push_back(placeInParent(dynamic_cast<RectTransform*>(t)));
        return out;
    }
    static void expectPlaces(const std::vector<Rect>& got, const std::vector<Rect>& want) {
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop
        // from reading past the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Adds the child's index to the failure message.
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, want[i].x, 0.01f);
            EXPECT_NEAR(got[i].y, want[i].y, 0.01f);
            EXPECT_NEAR(got[i].width, want[i].width, 0.01f);
            EXPECT_NEAR(got[i].height, want[i].height, 0.01f);
        }
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* g = group<HorizontalLayoutGroup>({500, 100}, 3, {100, 50});
    g->setPadding({20, 0, 10, 0});
    g->setSpacing(10);
    g->setChildForceExpandWidth(false);
    g->setChildForceExpandHeight(false);
    step();
    expectPlaces(places(g), {{20, 10, 100, 50}, {130, 10, 100, 50}, {240, 10, 100, 50}});

    // The row is 3 × 100 + 2 × 10 = 320 wide, so right alignment starts it at 500 - 320 = 180.
    // Vertically the top padding leaves 90, and centring 50 in that gives 10 + 20 = 30.
    g->setChildAlignment(TextAnchor::MiddleRight);
    step();
    expectPlaces(places(g), {{180, 30, 100, 50}, {290, 30, 100, 50}, {400, 30, 100, 50}});
}

TEST_F(LayoutTest, ControlledSizesShareTheRowAndFollowLayoutElements) {
    auto* g = group<HorizontalLayoutGroup>({500, 100}, 3, {100, 50});
    g->setPadding({20, 20, 0, 0});
    g->setSpacing(10);
    g->setChildControlWidth(true);
    g->setChildControlHeight(true);
    step();
    // Force expand is still on here, so the width left after padding and spacing is split evenly:
    // 440 / 3, about 146.7 for each child.
    float w = (500 - 40 - 20) / 3.0f;
    expectPlaces(places(g), {{20, 0, w, 100}, {30 + w, 0, w, 100}, {40 + 2 * w, 0, w, 100}});

    // A preferred width is kept and the rest goes to the flexible children.
    g->setChildForceExpandWidth(false);
    auto* e = g->transform()->getChild(0)->gameObject()->addComponent<LayoutElement>();
    e->setPreferredWidth(200);
    for (int i = 1; i < 3; ++i) g->transform()->getChild(i)->gameObject()->addComponent<LayoutElement>()->setFlexibleWidth(1);
    step();
    // 240 remains for two children of equal flexible weight, 120 each. The last one starts at 360
    // and ends at 480, exactly at the right padding.
    float rest = (500 - 40 - 20 - 200) / 2.0f;
    expectPlaces(places(g), {{20, 0, 200, 100}, {230, 0, rest, 100}, {240 + rest, 0, rest, 100}});
}

TEST_F(LayoutTest, VerticalColumnCentred) {
    auto* g = group<VerticalLayoutGroup>({300, 400}, 2, {100, 50});
    g->setSpacing(20);
    g->setChildAlignment(TextAnchor::MiddleCenter);
    g->setChildForceExpandWidth(false);
    g->setChildForceExpandHeight(false);
    step();
    // The column is 50 + 20 + 50 = 120 tall, so it starts at (400 - 120) / 2 = 140, and the second
    // child follows 70 further down.
    expectPlaces(places(g), {{100, 140, 100, 50}, {100, 210, 100, 50}});
}

TEST_F(LayoutTest, GridWithFixedColumns) {
    // The grid fix of the shared UI: 1000 wide, 200 cells, 20 spacing: 4 columns, 70 padding.
    auto* g = group<GridLayoutGroup>({1000, 600}, 6, {10, 10});
    // The cell size replaces the children's own 10 × 10.
    g->setCellSize({200, 200});
    g->setSpacing({20, 20});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(4);
    g->setPadding({70, 70, 0, 0});
    step();
    expectPlaces(places(g), {{70, 0, 200, 200}, {290, 0, 200, 200}, {510, 0, 200, 200}, {730, 0, 200, 200},
                             {70, 220, 200, 200}, {290, 220, 200, 200}});
    // Axis 1 is the vertical one. Six children in four columns make two rows: 2 × 200 + 20 = 420.
    EXPECT_NEAR(g->layoutSizes(1).preferred, 420, 0.01f);
}

TEST_F(LayoutTest, FlexibleGridFillsRowsFromTheLowerRightWhenAsked) {
    auto* g = group<GridLayoutGroup>({320, 320}, 3, {10, 10});
    g->setStartCorner(GridLayoutGroup::Corner::LowerRight);
    step();
    // Three columns fit; one row is used, and it is counted from the right.
    expectPlaces(places(g), {{200, 0, 100, 100}, {100, 0, 100, 100}, {0, 0, 100, 100}});
}

TEST_F(LayoutTest, ASwitchedOffGroupAndIgnoredChildrenAreLeftAlone) {
    auto* g = group<HorizontalLayoutGroup>({500, 100}, 3, {100, 50});
    g->setChildForceExpandWidth(false);
    auto* ignored = g->transform()->getChild(1)->gameObject()->addComponent<LayoutElement>();
    ignored->setIgnoreLayout(true);
    step();
    auto placed = places(g);
    EXPECT_NEAR(placed[2].x, 100, 0.01f);  // the ignored child takes no room
    auto* dragged = dynamic_cast<RectTransform*>(g->transform()->getChild(0));
    g->setEnabled(false);
    dragged->setAnchoredPosition({123, 45});
    step();
    // An exact comparison: a switched-off group must not write to its children at all during the
    // step.
    EXPECT_EQ(dragged->anchoredPosition(), (Vec2{123, 45}));
    g->setEnabled(true);
    step();
    // Switching the group back on is enough for the next step to put the dragged child in its
    // place again.
    EXPECT_NEAR(placeInParent(dragged).x, 0, 0.01f);
}

TEST_F(LayoutTest, NestedGroupsLayOutParentsFirst) {
    auto* outer = group<VerticalLayoutGroup>({400, 400}, 0, {});
    outer->setChildControlWidth(true);
    outer->setChildControlHeight(true);
    // With force expand on, the single row would be stretched to the column's 400 instead of
    // keeping its preferred height.
    outer->setChildForceExpandHeight(false);
    RectTransform* row = box("row", outer->transform(), {10, 10});
    // The sprites have no texture; their 64 × 32 rectangle alone supplies the native size that the
    // inner group passes up as the row's preferred height.
    for (int i = 0; i < 2; ++i) graphic("icon", row, {10, 10})->setSprite(Sprite::create(nullptr, {0, 0, 64, 32}));
    auto* inner = row->gameObject()->addComponent<HorizontalLayoutGroup>();
    inner->setChildControlWidth(true);
    inner->setChildControlHeight(true);
    inner->setChildForceExpandWidth(false);
    inner->setChildForceExpandHeight(false);
    step();
    // The row is as tall as its icons' native height and as wide as the column.
    EXPECT_NEAR(row->rect().width, 400, 0.01f);
    EXPECT_NEAR(row->rect().height, 32, 0.01f);
    EXPECT_NEAR(placeInParent(dynamic_cast<RectTransform*>(row->getChild(1))).x, 64, 0.01f);
}

}  // namespace
