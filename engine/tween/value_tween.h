#pragma once
// The value side of a tween: what it reads at start and writes at each step. Tweens of plain
// values use ValueTween; the transform shortcuts bring their own kinds.

#include <cmath>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Called once when the tween first starts (and at restart when nothing was read yet): reads the
    // start unless it was given and works out the end.
    virtual void capture() = 0;
    // Writes the value at eased progress e of the current loop; `loops` is the number of whole
    // changes already added (incremental loops).
    virtual void apply(float e, int loops) = 0;
    // Turns a to-tween into a from-tween; called at once.
    virtual void makeFrom() {}
    // An explicit start value of the given type; false when the type does not match.
    virtual bool setStart(const void* /*value*/, const void* /*type*/) { return false; }
    // Moves itself into storage of at least size() bytes (the tween's own slot).
    virtual std::size_t size() const = 0;
    virtual TweenValue* moveInto(void* storage) = 0;

    bool relative = false;
    bool snapping = false;
    bool captured = false;
};

// Gives a value kind its size and move, so tweens can keep it inside their slot.
template <class Derived>
class TweenValueOf : public TweenValue {
public:
    std::size_t size() const override { return sizeof(Derived); }
    TweenValue* moveInto(void* storage) override {
        return ::new (storage) Derived(std::move(static_cast<Derived&>(*this)));
    }
};

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                                   std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Color>;

inline float snap(float v) { return std::nearbyint(v); }
inline Vec2 snap(Vec2 v) { return {snap(v.x), snap(v.y)}; }
inline Vec3 snap(Vec3 v) { return {snap(v.x), snap(v.y), snap(v.z)}; }
inline Vec4 snap(Vec4 v) { return {snap(v.x), snap(v.y), snap(v.z), snap(v.w)}; }
inline Color snap(Color c) { return {snap(c.r), snap(c.g), snap(c.b), snap(c.a)}; }

// A value read through a getter and written through a setter.
template <class T>
class ValueTween final : public TweenValueOf<ValueTween<T>> {
    static_assert(kTweenable<T>, "tweens run on float, int, Vec2, Vec3, Vec4 and Color");
    // Ints are interpolated as floats and rounded.
    using V = std::conditional_t<std::is_same_v<T, int>, float, T>;
    using TweenValue::captured;
    using TweenValue::relative;
    using TweenValue::snapping;

public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : end_(static_cast<V>(end)), set_(std::move(setter)), get_(std::move(getter)) {}

    void capture() override {
        if (!hasStart_) start_ = static_cast<V>(get_());
        hasStart_ = true;
        if (relative && !fromDone_) end_ = start_ + end_;
        change_ = end_ - start_;
        captured = true;
    }
    void apply(float e, int loops) override {
        V v = start_ + change_ * (e + static_cast<float>(loops));
        if constexpr (std::is_same_v<T, int>) {
            set_(static_cast<int>(std::nearbyint(v)));
        } else {
            set_(snapping ? snap(v) : v);
        }
    }
    void makeFrom() override {
        V current = static_cast<V>(get_());
        start_ = relative ? current + end_ : end_;
        end_ = current;
        hasStart_ = true;
        fromDone_ = true;
        change_ = end_ - start_;
        if constexpr (std::is_same_v<T, int>) set_(static_cast<int>(std::nearbyint(start_)));
        else set_(snapping ? snap(start_) : start_);
    }
    bool setStart(const void* value, const void* type) override {
        if (type != typeTag<T>()) return false;
        start_ = static_cast<V>(*static_cast<const T*>(value));
        hasStart_ = true;
        if (captured) change_ = end_ - start_;
        return true;
    }

private:
    // What apply() reads first, for locality.
    V start_{}, change_{}, end_{};
    std::function<void(T)> set_;
    std::function<T()> get_;
    bool hasStart_ = false;
    bool fromDone_ = false;
};

}  // namespace engine::detail
