#pragma once
// Layout groups place their children in a row, a column or a grid; layout elements give a child
// its own sizes or take it out of the layout. A disabled group leaves its children where they are.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// What a child asks of a layout along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Sizes of its own for a child; a negative value leaves that size to the child's content.
class LayoutElement : public Component {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool on) { ignoreLayout_ = on; SceneChanges::note(); }
    float minWidth() const { return minWidth_; }
    void setMinWidth(float v) { minWidth_ = v; SceneChanges::note(); }
    float minHeight() const { return minHeight_; }
    void setMinHeight(float v) { minHeight_ = v; SceneChanges::note(); }
    float preferredWidth() const { return preferredWidth_; }
    void setPreferredWidth(float v) { preferredWidth_ = v; SceneChanges::note(); }
    float preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(float v) { preferredHeight_ = v; SceneChanges::note(); }
    float flexibleWidth() const { return flexibleWidth_; }
    void setFlexibleWidth(float v) { flexibleWidth_ = v; SceneChanges::note(); }
    float flexibleHeight() const { return flexibleHeight_; }
    void setFlexibleHeight(float v) { flexibleHeight_ = v; SceneChanges::note(); }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset p) { padding_ = p; SceneChanges::note(); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { childAlignment_ = a; SceneChanges::note(); }

    // Places the children now; the engine does it for every enabled group late in each frame.
    virtual void applyLayout() = 0;
    // The group's own sizes along an axis (0 horizontal, 1 vertical), for a layout around it.
    virtual LayoutSizes layoutSizes(int axis) const = 0;

    // The active children that take part (not ignoring the layout), in sibling order.
    std::vector<RectTransform*> rectChildren() const;
    RectTransform* rectTransform() const;
    // A child's sizes along an axis: its layout element, else its layout group, else its graphic.
    static LayoutSizes childSizes(const RectTransform* child, int axis);

    void onEnable() override;
    void onDisable() override;

protected:
    // Where content of the given size (without padding) starts along an axis, from the left or top.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Pins a child to the left (axis 0) or top (axis 1) edge at a position, with a size or keeping its own.
    static void setChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void setChildAlongAxis(RectTransform* child, int axis, float position);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// A row (horizontal) or column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; SceneChanges::note(); }
    // Whether the group sets the children's sizes, and whether they share out the spare room.
    bool childControlWidth() const { return controlWidth_; }
    void setChildControlWidth(bool on) { controlWidth_ = on; SceneChanges::note(); }
    bool childControlHeight() const { return controlHeight_; }
    void setChildControlHeight(bool on) { controlHeight_ = on; SceneChanges::note(); }
    bool childForceExpandWidth() const { return expandWidth_; }
    void setChildForceExpandWidth(bool on) { expandWidth_ = on; SceneChanges::note(); }
    bool childForceExpandHeight() const { return expandHeight_; }
    void setChildForceExpandHeight(bool on) { expandHeight_ = on; SceneChanges::note(); }

    void applyLayout() override;
    LayoutSizes layoutSizes(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes sizesOf(const RectTransform* child, int axis) const;
    LayoutSizes calcAlongAxis(int axis, const std::vector<RectTransform*>& children) const;
    void setAlongAxis(int axis, const std::vector<RectTransform*>& children, const LayoutSizes& totals);

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, row by row or column by column, optionally a fixed number of
// columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) { cellSize_ = s; SceneChanges::note(); }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; SceneChanges::note(); }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) { startCorner_ = c; SceneChanges::note(); }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) { startAxis_ = a; SceneChanges::note(); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; SceneChanges::note(); }
    // Columns or rows of a fixed constraint, at least 1.
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; SceneChanges::note(); }

    void applyLayout() override;
    LayoutSizes layoutSizes(int axis) const override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
