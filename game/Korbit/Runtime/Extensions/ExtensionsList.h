#pragma once
// Conveniences on lists (std::vector): safe, clamped and wrapped element access, resizing,
// swaps, shuffles and cloning. The Vantel build uses the same family.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/time.h"

namespace framework::ExtensionsList {

namespace detail {
inline void requireIndex(std::size_t count, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) throw std::out_of_range("Index was out of range");
}
}  // namespace detail

// The index wrapped into 0 .. count - 1: -1 is the last element, -count the first. The collection
// must not be empty.
inline int GetLoopIndex(int count, int index) {
    if (index >= 0) return index % count;
    long long magnitude = -static_cast<long long>(index);
    return static_cast<int>((count - magnitude % count) % count);
}

template <class T>
T& First(std::vector<T>& list) {
    detail::requireIndex(list.size(), 0);
    return list.front();
}
template <class T>
T& Last(std::vector<T>& list) {
    detail::requireIndex(list.size(), 0);
    return list.back();
}

// The element at the index clamped to 0 .. count - 1.
template <class T>
T& GetClamp(std::vector<T>& list, int index) {
    detail::requireIndex(list.size(), 0);
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

template <class T>
int GetLoopIndex(const std::vector<T>& list, int index) {
    return GetLoopIndex(static_cast<int>(list.size()), index);
}
template <class T>
T& GetLoop(std::vector<T>& list, int index) {
    detail::requireIndex(list.size(), 0);
    return list[static_cast<std::size_t>(GetLoopIndex(list, index))];
}
template <class T>
void SetLoop(std::vector<T>& list, int index, T item) {
    GetLoop(list, index) = std::move(item);
}

// An element at an index drawn uniformly by the engine's random source.
template <class T>
T& GetRandom(std::vector<T>& list) {
    detail::requireIndex(list.size(), 0);
    return list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

// Cuts the tail beyond newSize, or appends defaultValue until the list has newSize elements.
template <class T>
void Resize(std::vector<T>& list, int newSize, const T& defaultValue = T{}) {
    std::size_t size = static_cast<std::size_t>(std::max(newSize, 0));
    if (size < list.size()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(size), list.end());
    } else {
        if (list.capacity() < size) list.reserve(size);
        while (list.size() < size) list.push_back(defaultValue);
    }
}

template <class T>
void Swap(std::vector<T>& list, int i, int j) {
    detail::requireIndex(list.size(), i);
    detail::requireIndex(list.size(), j);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
}

// Fisher-Yates over the engine's random source, so every shuffle of a run draws from one generator.
template <class T>
void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = engine::Random::range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// True for a missing list or one without elements (any container with empty()).
template <class C>
bool IsNullOrEmpty(const C* list) {
    return list == nullptr || list->empty();
}

// True for a missing list or an index outside 0 .. count - 1.
template <class T>
bool IsOutOfBounds(const std::vector<T>* list, int index) {
    return list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size();
}

// A new list of each element's own Clone(), in order.
template <class T>
    requires requires(const T& e) { { e.Clone() } -> std::convertible_to<T>; }
std::vector<T> Clone(const std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const T& e : list) out.push_back(e.Clone());
    return out;
}

}  // namespace framework::ExtensionsList

namespace Korbit {
namespace ExtensionsList = framework::ExtensionsList;
}  // namespace Korbit
