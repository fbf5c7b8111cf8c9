/*
 * Measures the children of a layout group and places them in a row, a column or a grid. A pass
 * collects the children that take part, works out minimum, preferred and flexible sizes per axis,
 * and then sets each child's inset from the left or top edge of the group. Groups nest: a child
 * that is itself a group is measured through its own layoutSizes. Enabled groups are listed in the
 * UI registry. Throughout, axis 0 is horizontal and axis 1 vertical.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
float on(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ---- LayoutGroup

RectTransform* LayoutGroup::rectTransform() const { return componentCast<RectTransform>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* r = componentCast<RectTransform>(t);
        if (!r || !r->alive() || !r->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        // One enabled element that asks to be ignored is enough to leave the child out.
        for (LayoutElement* e : r->gameObject()->getComponents<LayoutElement>())
            ignored = ignored || (e->enabled() && e->ignoreLayout());
        if (!ignored) out.push_back(r);
    }
    return out;
}

LayoutSizes LayoutGroup::childSizes(const RectTransform* child, int axis) {
    LayoutSizes s;
    GameObject* go = child->gameObject();
    LayoutGroup* group = nullptr;
    // The first enabled group decides, and then the child's graphics aren't asked. Without one,
    // the largest preferred size among the enabled graphics counts and the minimum stays 0.
    for (LayoutGroup* g : go->getComponents<LayoutGroup>())
        if (g->enabled()) { group = g; break; }
    if (group) {
        s = group->layoutSizes(axis);
    } else {
        for (Graphic* g : go->getComponents<Graphic>())
            if (g->enabled()) s.preferred = std::max(s.preferred, on(g->preferredSize(), axis));
    }
    for (LayoutElement* e : go->getComponents<LayoutElement>()) {
        if (!e->enabled()) continue;
        float mn = axis == 0 ? e->minWidth() : e->minHeight();
        float pref = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        float flex = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        // A negative value means not set and leaves the measured size alone. With several elements
        // the last one that sets a value wins.
        if (mn >= 0) s.min = mn;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    // Keeps preferred at or above min, which the clamp and the interpolation in setAlongAxis rely
    // on.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

float LayoutGroup::startOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? on(rt->rect().size(), axis) : 0;
    float alignment = axis == 0 ? horizontalFraction(childAlignment_) : verticalFraction(childAlignment_);
    // The alignment fraction is the share of the free room put before the content. With 200
    // available, padding of 10 on both sides, content of 100 and a fraction of 0.5, the start is
    // 10 + 80 * 0.5 = 50.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + (available - required) * alignment;
}

void LayoutGroup::setChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    child->setInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::setChildAlongAxis(RectTransform* child, int axis, float position) {
    child->setInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                         on(child->sizeDelta(), axis));
}

void LayoutGroup::onEnable() { ui::registry().layouts.push_back(this); }

// The registry holds plain pointers, so a disabled group has to take itself out.
void LayoutGroup::onDisable() {
    auto& list = ui::registry().layouts;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// ---- rows and columns

LayoutSizes HorizontalOrVerticalLayoutGroup::sizesOf(const RectTransform* child, int axis) const {
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    LayoutSizes s;
    if (control) {
        s = childSizes(child, axis);
    } else {
        // A child whose size the group doesn't control counts as rigid at its own size.
        s.min = s.preferred = on(child->sizeDelta(), axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, const std::vector<RectTransform*>& children) const {
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // True when the axis runs across the line of children: the width of a column or the height of
    // a row. Sizes then combine by maximum instead of by sum.
    bool acrossAxis = vertical_ != (axis == 1);
    LayoutSizes t{pad, pad, 0};
    for (const RectTransform* c : children) {
        LayoutSizes s = sizesOf(c, axis);
        if (acrossAxis) {
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing_;
            t.preferred += s.preferred + spacing_;
            t.flexible += s.flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is taken off. Three children of 20
    // with spacing 5 and padding 10 give 10 + 75 - 5 = 80.
    if (!acrossAxis && !children.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::setAlongAxis(int axis, const std::vector<RectTransform*>& children,
                                                   const LayoutSizes& totals) {
    float size = on(rectTransform()->rect().size(), axis);
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    float alignment = axis == 0 ? horizontalFraction(childAlignment()) : verticalFraction(childAlignment());
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    bool acrossAxis = vertical_ != (axis == 1);
    if (acrossAxis) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            LayoutSizes s = sizesOf(c, axis);
            // The slot a child gets across the line. With 180 inside the padding, a child of min
            // 20 and preferred 50 gets 50, or all 180 when it is flexible.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : s.preferred);
            float start = startOffset(axis, required);
            if (control) setChildAlongAxis(c, axis, start, required);
            else setChildAlongAxis(c, axis, start + (required - on(c->sizeDelta(), axis)) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexMultiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // Nothing can grow, so the whole line is aligned as a block. The padding is taken off
        // because startOffset adds it again. Otherwise the surplus is split by flexible weight: 60
        // over weights 1 and 2 gives 20 and 40.
        if (totals.flexible == 0) pos = startOffset(axis, totals.preferred - pad);
        else flexMultiplier = surplus / totals.flexible;
    }
    // Short of room, children shrink from preferred towards min by a common fraction. With totals
    // of 100 and 200 and a size of 150 it is 0.5, so a child of 20 to 60 gets 40. Below the total
    // minimum it stays 0 and the line overflows.
    float minMaxLerp = totals.min != totals.preferred ? math::clamp01((size - totals.min) / (totals.preferred - totals.min)) : 0;
    for (RectTransform* c : children) {
        LayoutSizes s = sizesOf(c, axis);
        float childSize = math::lerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
        if (control) setChildAlongAxis(c, axis, pos, childSize);
        else setChildAlongAxis(c, axis, pos + (childSize - on(c->sizeDelta(), axis)) * alignment);
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::applyLayout() {
    if (!rectTransform()) return;
    // Both steps use this one list, so the totals match the children being placed.
    auto children = rectChildren();
    LayoutSizes h = calcAlongAxis(0, children), v = calcAlongAxis(1, children);
    setAlongAxis(0, children, h);
    setAlongAxis(1, children, v);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::layoutSizes(int axis) const { return calcAlongAxis(axis, rectChildren()); }

// ---- grid

LayoutSizes GridLayoutGroup::layoutSizes(int axis) const {
    int n = static_cast<int>(rectChildren().size());
    // The small subtraction keeps a quotient just above a whole number from rounding up to an
    // extra line; 7 / 3 still gives 3.
    auto ceilDiv = [](float v) { return static_cast<int>(std::ceil(v - 0.001f)); };
    LayoutSizes s;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint_ == Constraint::FixedColumnCount) minCols = prefCols = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount) minCols = prefCols = ceilDiv(static_cast<float>(n) / constraintCount_);
        else prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        float pad = static_cast<float>(padding().horizontal());
        s.min = pad + (cellSize_.x + spacing_.x) * minCols - spacing_.x;
        s.preferred = pad + (cellSize_.x + spacing_.x) * prefCols - spacing_.x;
        return s;
    }
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) rows = ceilDiv(static_cast<float>(n) / constraintCount_);
    else if (constraint_ == Constraint::FixedRowCount) rows = constraintCount_;
    else {
        // The height asked for depends on the current width. The last column needs no gap, so one
        // spacing is added before dividing: width 200, cells of 50 and gaps of 10 give 210 / 60,
        // so 3 columns.
        float width = rectTransform() ? rectTransform()->rect().width : 0;
        int cols = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        rows = static_cast<int>(std::ceil(static_cast<float>(n) / cols));
    }
    s.min = s.preferred = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * rows - spacing_.y;
    return s;
}

void GridLayoutGroup::applyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    // The clamps below use n as upper bound and 1 as lower, so n must be at least 1.
    if (n == 0) return;
    Vec2 size = rt->rect().size();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = n / countX + (n % countX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = n / countY + (n % countY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, float cell, float gap) {
            // Cells that take no room fit without end; the clamps below bring the count down to
            // the children there are.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
        countY = fit(size.y - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // Odd corner values start at the right, values of 2 and more at the bottom.
    int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, actualX, actualY;
    // The early 1 also keeps the sum from overflowing when per is INT_MAX.
    auto lines = [n](int per) { return per >= n ? 1 : (n + per - 1) / per; };
    if (startAxis_ == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, lines(perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, lines(perMain));
    }
    // Only the lines in use count, so a half-empty grid is aligned by its real extent.
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x = startAxis_ == Axis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis_ == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the column: with 3 in use, column 0 becomes 2. Rows do the same below.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        setChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        setChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace engine
