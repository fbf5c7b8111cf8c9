#pragma once
// Template parts of the tween handle.

namespace engine {
namespace detail {
// A distinct address per value type, to check typed calls on type-erased tweens.
template <class T>
const void* typeTag() {
    static const char tag = 0;
    return &tag;
}
}  // namespace detail

template <class T>
Tween& Tween::startAt(T value) {
    setStartValue(&value, detail::typeTag<T>());
    return *this;
}

}  // namespace engine
