/*
 * Keeps a value inside a range, shows it through the anchors of a fill and a handle, and turns
 * pointer positions back into values. Setters and pointer input meet in set, which clamps,
 * compares, redraws and then raises the event. Only onEnable bypasses it, so enabling a slider
 * corrects the value silently.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order; sorting them lets a range run backwards, such as 10 to
    // 0.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::nearbyint(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    // Compared after clamping, so asking for 5 on a 0 to 1 slider already at 1 raises nothing.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    // Needed even when set returned early: a value of 5 is half of 0 to 10 but a quarter of 0 to
    // 20.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : math::inverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float n) { setValue(math::lerp(min_, max_, n)); }

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

int Slider::axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::updateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto setAxis = [a](Vec2& v, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect()) {
        Vec2 mn{0, 0}, mx{1, 1};
        // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1.
        if (reversed()) setAxis(mn, 1 - n);
        else setAxis(mx, n);
        fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float at = reversed() ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        handle->setAnchors(mn, mx);
    }
}

void Slider::updateFromPointer(const PointerEventData& e) {
    // Positions are measured in the area the handle slides in, then the fill's, then the slider's
    // own rectangle.
    RectTransform* area = handleRect() ? handleRect()->parentRect() : fillRect() ? fillRect()->parentRect() : nullptr;
    if (!area) area = componentCast<RectTransform>(transform());
    Vec2 local;
    if (!area || !RectTransformUtility::screenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local)) return;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With a left edge at -50 and a width of 100, local x 0 gives 0.5. Clamping holds the value at
    // an end when a drag overshoots.
    float n = math::clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (e.button == PointerButton::Left && isActiveAndEnabled() && isInteractable()) updateFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && isActiveAndEnabled() && isInteractable()) updateFromPointer(e);
}

void Slider::onEnable() {
    Selectable::onEnable();
    value_ = clampValue(value_);
    updateVisuals();
}

}  // namespace engine
