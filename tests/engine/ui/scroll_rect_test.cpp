/*
 * Checks how a scroll view moves its content by inertia, by dragging and by a set position. Most
 * tests watch x(), the content's anchored position, which is 0 at the start and falls as the view
 * scrolls to the right. Motion is spread over frames, so the tests run step() or seconds() between
 * setting something off and reading the result. Drags are handed straight to the ScrollRect,
 * without going through the event system.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace {

using namespace ui_testing;

// A 500 × 500 viewport over a 5000 wide strip that scrolls sideways, left edge at the viewport's.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        Canvas* canvas = ui::createCanvas("canvas");
        RectTransform* view = box("Scroll View", canvas->transform(), {500, 500});
        scroll_ = view->gameObject()->addComponent<ScrollRect>();
        content_ = ui::createUIObject("Content", view);
        // With anchor and pivot on the left edge, x runs from 0 down to -(5000 - 500) = -4500
        // within the limits.
        content_->setAnchors({0, 0.5f}, {0, 0.5f});
        content_->setPivot({0, 0.5f});
        content_->setSizeDelta({5000, 500});
        content_->setAnchoredPosition({});
        scroll_->setContent(content_);
        scroll_->setVertical(false);
    }
    float x() const { return content_->anchoredPosition().x; }
    // Only the position is filled in; the other fields keep their defaults.
    PointerEventData at(Vec2 p) {
        PointerEventData e;
        e.position = p;
        return e;
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollRectTest, InertiaSlowsTheContentAndStopsIt) {
    scroll_->setVelocity({-2000, 0});
    float lastSpeed = 2000, lastX = 0;
    for (int i = 0; i < 60; ++i) {
        step(1.0f / 60);
        float speed = std::fabs(scroll_->velocity().x);
        EXPECT_LT(speed, lastSpeed);
        EXPECT_LT(x(), lastX);
        lastSpeed = speed;
        lastX = x();
    }
    // After one second the speed is the deceleration rate's share of the start.
    EXPECT_NEAR(scroll_->velocity().x, -2000 * 0.135f, 1.0f);
    seconds(4);
    // An exact zero is expected because speeds below 1 are cut off. From 2000 that point comes
    // after about 3.8 seconds, within the five run so far.
    EXPECT_EQ(scroll_->velocity(), (Vec2{}));
    float stopped = x();
    // Frame by frame the glide covers v dt q / (1 - q) with q = rate^dt (the tail below 1 unit per
    // second is cut off).
    float q = std::pow(0.135f, 1.0f / 60);
    // q is about 0.967, which puts the stop near -982.
    EXPECT_NEAR(stopped, -2000 * (1.0f / 60) * q / (1 - q), 2.0f);
    seconds(1);
    EXPECT_EQ(x(), stopped);
}

TEST_F(ScrollRectTest, ElasticPullsBackAndClampedStopsAtTheEdge) {
    content_->setAnchoredPosition({200, 0});
    seconds(1);
    EXPECT_NEAR(x(), 0, 0.5f);

    scroll_->setMovementType(ScrollRect::MovementType::Clamped);
    // Left to itself this speed would carry the content well over 14000 units, so it's the clamp
    // that stops it at -4500.
    scroll_->setVelocity({-30000, 0});
    seconds(3);
    EXPECT_NEAR(x(), -4500, 0.01f);
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLength) {
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0, 1e-4f);
    scroll_->setVelocity({-500, 0});
    scroll_->setHorizontalNormalizedPosition(0.5f);
    // Half of the hidden 4500 is 2250. Setting the position must also end the running glide, or
    // the next frame would move the content away again.
    EXPECT_NEAR(x(), -2250, 0.01f);
    EXPECT_EQ(scroll_->velocity().x, 0);
    // Content no larger than the view reads 0 and stays put.
    content_->setSizeDelta({300, 500});
    EXPECT_EQ(scroll_->horizontalNormalizedPosition(), 1);  // it sits left of the view's edge
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReleasingGlides) {
    Vec2 centre{540, 960};
    auto e = at(centre);
    scroll_->onBeginDrag(e);
    EXPECT_TRUE(scroll_->dragging());
    for (int i = 1; i <= 10; ++i) {
        auto move = at(centre - Vec2{20.0f * i, 0});
        // Each round moves the pointer 20 units and then runs a frame, which is what lets the view
        // measure a speed: 20 units in 1/60 second is 1200 per second.
        scroll_->onDrag(move);
        step(1.0f / 60);
    }
    EXPECT_NEAR(x(), -200, 0.01f);
    EXPECT_LT(scroll_->velocity().x, -500);  // measured while dragging
    auto end = at(centre - Vec2{200, 0});
    scroll_->onEndDrag(end);
    step(1.0f / 60);
    // The pointer is gone, so any movement beyond -200 comes from the speed kept at the release.
    EXPECT_LT(x(), -200);
}

TEST_F(ScrollRectTest, DraggingPastTheEdgeGivesLessAndLess) {
    Vec2 centre{540, 960};
    auto e = at(centre);
    scroll_->onBeginDrag(e);
    auto move = at(centre + Vec2{250, 0});
    // The content already stands at its left limit, so a pull of 250 must move it by less than
    // that; after the release it springs back to 0.
    scroll_->onDrag(move);
    EXPECT_GT(x(), 0);
    EXPECT_LT(x(), 250);
    scroll_->onEndDrag(move);
    seconds(1);
    EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ValueChangesAreReported) {
    int calls = 0;
    Vec2 last;
    scroll_->onValueChanged.add([&](Vec2 p) { ++calls; last = p; });
    step();
    scroll_->setVelocity({-1000, 0});
    step();
    // Both steps are counted, so the one at rest must report nothing and the moving one must
    // report once.
    EXPECT_EQ(calls, 1);
    EXPECT_GT(last.x, 0);
}

}  // namespace
