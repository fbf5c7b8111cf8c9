#pragma once
// A scroll view: content dragged inside a viewport, gliding on after release with inertia, and
// held inside the viewport by clamping or an elastic pull.

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // Raised with the normalised position whenever the content moved.
    Event<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = r; }
    // The visible area; none: the scroll view's own rectangle.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType t) { movementType_ = t; }
    // Seconds the elastic pull takes to bring the content back.
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // The part of the velocity kept after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = r; }

    // Content speed in UI units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onDisable() override;
    // Glides, pulls back and measures the drag speed, in unscaled time.
    void lateUpdate() override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Box viewBounds() const;
    Box contentBounds() const;
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 p);
    void setNormalized(int axis, float value);
    float normalizedOn(int axis) const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
