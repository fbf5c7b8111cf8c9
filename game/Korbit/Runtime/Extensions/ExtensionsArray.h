#pragma once
// Conveniences on arrays (any contiguous range: std::array, std::vector, std::span, C arrays):
// element access, resizing, swaps and an unbiased shuffle over the system's cryptographic source.

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

#include "Korbit/Runtime/Extensions/ExtensionsList.h"
#include "engine/core/time.h"

namespace framework::ExtensionsArray {

template <class C>
concept Array = std::ranges::contiguous_range<C> && std::ranges::sized_range<C>;

using ExtensionsList::IsNullOrEmpty;

namespace detail {
template <Array C>
auto span(C&& c) { return std::span(std::ranges::data(c), std::ranges::size(c)); }
}  // namespace detail

template <Array C>
auto& First(C&& array) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), 0);
    return s.front();
}
template <Array C>
auto& Last(C&& array) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), 0);
    return s.back();
}
// The element at the index clamped to 0 .. count - 1.
template <Array C>
auto& GetClamp(C&& array, int index) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), 0);
    return s[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size()) - 1))];
}
template <Array C>
int GetLoopIndex(C&& array, int index) {
    return ExtensionsList::GetLoopIndex(static_cast<int>(std::ranges::size(array)), index);
}
template <Array C>
auto& GetLoop(C&& array, int index) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), 0);
    return s[static_cast<std::size_t>(GetLoopIndex(array, index))];
}
template <Array C, class T>
void SetLoop(C&& array, int index, T&& item) {
    GetLoop(array, index) = std::forward<T>(item);
}
// An element at an index drawn uniformly by the engine's random source.
template <Array C>
auto& GetRandom(C&& array) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), 0);
    return s[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(s.size())))];
}

// The element, or an empty value (null for pointers and handles) outside 0 .. count - 1.
template <Array C>
auto GetTry(C&& array, int index) {
    auto s = detail::span(array);
    using T = std::remove_cv_t<typename decltype(s)::element_type>;
    if (index < 0 || static_cast<std::size_t>(index) >= s.size()) return T{};
    return T(s[static_cast<std::size_t>(index)]);
}

// The same array when the size is unchanged, else a new one: the old elements where they exist,
// then defaultValue.
template <class T>
std::vector<T> Resize(std::vector<T> array, int size, const T& defaultValue = T{}) {
    std::size_t n = static_cast<std::size_t>(std::max(size, 0));
    if (n == array.size()) return array;
    std::vector<T> out(n, defaultValue);
    std::copy_n(std::make_move_iterator(array.begin()), std::min(n, array.size()), out.begin());
    return out;
}

template <Array C>
void SwapElements(C&& array, int i, int j) {
    auto s = detail::span(array);
    ExtensionsList::detail::requireIndex(s.size(), i);
    ExtensionsList::detail::requireIndex(s.size(), j);
    std::swap(s[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(j)]);
}

// Fisher-Yates over the engine's cryptographic source; uniform for any length.
template <Array C>
void Shuffle(C&& array) {
    auto s = detail::span(array);
    std::size_t n = s.size();
    while (n > 1) {
        std::size_t k = engine::Random::secureRange(static_cast<std::uint32_t>(n));
        --n;
        std::swap(s[k], s[n]);
    }
}

}  // namespace framework::ExtensionsArray

namespace Korbit {
namespace ExtensionsArray = framework::ExtensionsArray;
}  // namespace Korbit
