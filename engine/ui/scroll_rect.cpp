/*
 * Scrolls a content rectangle inside a viewport by writing its anchored position. A drag remembers
 * where pointer and content started and places the content from the whole pointer travel since
 * then. Meanwhile lateUpdate measures the content's speed, and after release it uses that speed to
 * glide or spring back. Limits come from calculateOffset, which compares the content's box with
 * the view, both in the viewport's local space, and returns the move that would close a gap at an
 * edge.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring toward the target (the classic smooth-damp step).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), the decay over this step.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target lands on it and stops, so the spring does not swing to the
    // other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far the content follows a drag past the edge: less and less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: 100 units past the edge of a 100-unit
    // view give about 35. The sign follows the overstretch.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return componentCast<RectTransform>(transform());
}

ScrollRect::Box ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    Rect r = v ? v->rect() : Rect{};
    return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::contentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // All four corners are mapped, so scaled or rotated content yields the upright box around it.
    Affine toView = v->worldToLocal() * c->localToWorld();
    Box b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
          {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec3 corner : c->getLocalCorners()) {
        Vec3 p = toView.point(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Box view = viewBounds();
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = at(view.size(), axis) - at(b.size(), axis);
        if (excess <= 0) continue;
        // The added room goes to the side away from the pivot. Content from 40 to 100 in a
        // 100-unit view with pivot 1 has its centre moved from 70 to 50, so the box becomes 0 to
        // 100 and keeps its upper edge.
        float centre = (at(b.min, axis) + at(b.max, axis)) / 2 - excess * (at(pivot, axis) - 0.5f);
        at(b.min, axis) = centre - at(view.size(), axis) / 2;
        at(b.max, axis) = centre + at(view.size(), axis) / 2;
    }
    return b;
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted || !content()) return offset;
    Box view = viewBounds(), c = contentBounds();
    // Shifting the box first lets callers test a move before making it.
    c.min += delta;
    c.max += delta;
    if (horizontal_) {
        // A gap at the left makes minOffset negative: a view starting at 0 and content starting at
        // 20 give -20. As the content box is at least as large as the view, a gap shows on one
        // side at a time.
        float minOffset = view.min.x - c.min.x, maxOffset = view.max.x - c.max.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = view.min.y - c.min.y, maxOffset = view.max.y - c.max.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p != now) c->setAnchoredPosition(p);
}

float ScrollRect::normalizedOn(int axis) const {
    if (!content()) return 0;
    Box view = viewBounds(), c = contentBounds();
    float hidden = at(c.size(), axis) - at(view.size(), axis);
    // With nothing hidden the ratio has no meaning and could divide by zero, so one of the two
    // ends is reported.
    if (hidden <= 0.0001f) return at(view.min, axis) > at(c.min, axis) ? 1.0f : 0.0f;
    return (at(view.min, axis) - at(c.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return normalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() const { return normalizedOn(1); }

void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}

void ScrollRect::setNormalized(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    Box view = viewBounds(), b = contentBounds();
    float hidden = at(b.size(), axis) - at(view.size(), axis);
    // The inverse of normalizedOn: for a view from 0 to 100 and content 300 long, 0.5 puts the
    // content's lower edge at -100.
    float wantedMin = at(view.min, axis) - value * hidden;
    Vec2 p = c->anchoredPosition();
    float next = at(p, axis) + wantedMin - at(b.min, axis);
    if (std::fabs(at(p, axis) - next) > 0.01f) {
        at(p, axis) = next;
        c->setAnchoredPosition(p);
        // A leftover glide would carry the content away from the position just set.
        at(velocity_, axis) = 0;
    }
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(viewport(), e.position, e.pressEventCamera, local)) return;
    pointerStart_ = local;
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
    Vec2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(viewport(), e.position, e.pressEventCamera, local)) return;
    // Working from the start of the drag, not the last event, keeps edge corrections from adding
    // up, so the content returns with the pointer.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = calculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Box view = viewBounds();
        // The offset has just put the content back on the edge; subtracting the damped part lets
        // it out again by less than the pointer moved.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
    // Forgetting the previous position keeps a move made while disabled from counting as drag
    // speed or raising onValueChanged later.
    hasPrev_ = false;
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 before = c->anchoredPosition();
    // A frame without elapsed time moves nothing, and the speed measurement below would divide by
    // zero.
    if (dt > 0) {
        Vec2 offset = calculateOffset({});
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = before;
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType_ == MovementType::Elastic && at(offset, axis) != 0) {
                    float speed = at(velocity_, axis);
                    at(position, axis) = smoothDamp(at(before, axis), at(before, axis) + at(offset, axis), speed, elasticity_, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    at(velocity_, axis) = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of the frame rate: two
                    // half-second steps at 0.135 keep as much speed as one full second.
                    at(velocity_, axis) *= std::pow(decelerationRate_, dt);
                    // Decay alone would hardly ever reach zero, so slow motion is cut off to let
                    // the content come to rest.
                    if (std::fabs(at(velocity_, axis)) < 1) at(velocity_, axis) = 0;
                    at(position, axis) += at(velocity_, axis) * dt;
                } else {
                    at(velocity_, axis) = 0;
                }
            }
            // The correction is worked out for the position about to be set, so clamped content
            // does not show a gap first.
            if (movementType_ == MovementType::Clamped) position += calculateOffset(position - before);
            setContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_ && hasPrev_) {
            Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
            // Blending evens out jerky pointer input: a 0.02 s frame moves the velocity a fifth of
            // the way to the measured one, and frames of 0.1 s or longer take it whole.
            velocity_ = Vec2::lerp(velocity_, measured, std::min(dt * 10, 1.0f));
        }
    }
    Vec2 now = c->anchoredPosition();
    // Comparing frames catches moves from other code too. Since now was read before the event, a
    // move made by a listener is reported in the next frame.
    if (hasPrev_ && now != prevPosition_) onValueChanged.raise(normalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

}  // namespace engine
