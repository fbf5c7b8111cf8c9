#pragma once
// The transform of a UI element: a rectangle placed by anchors on its parent's rectangle, a pivot,
// a size delta and an anchored position; the plain local position follows from those.

#include <array>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();

    // Anchors are fractions of the parent's rectangle; equal anchors pin a point, different ones
    // stretch the rectangle with the parent.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    // The point the rectangle is placed and rotated by, as a fraction of its own size.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    // The size minus the part the anchors take from the parent.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // The pivot's position relative to the anchors' reference point.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vec3 v);
    // The lower-left and upper-right corners relative to the lower-left resp. upper-right anchor.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Sets the size along one axis as seen now, keeping the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Pins one edge to the parent's same edge at an inset, with a size along that axis.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> getLocalCorners() const;
    std::array<Vec3, 4> getWorldCorners() const;

    // The parent's rectangle transform, when the parent has one.
    RectTransform* parentRect() const;

protected:
    void onReplacedTransform() override;
    void onParentChanged(bool worldPositionStays) override;

private:
    // The anchors' reference point in the parent's local space.
    Vec2 anchorReference() const;
    // Takes up a local position written through the plain transform.
    void pull() const;
    void adopt() const;
    // Writes the local position from the anchored position.
    void push();
    // Runs a change of this rectangle and keeps the descendants' anchored positions; the
    // descendants are touched only when the rectangle itself changes.
    template <class F> void change(F f);
    void pullTree() const;
    void pushChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchored_{};
    mutable Vec3 synced_{};  // the local position that anchored_ was last matched with
};

}  // namespace engine
