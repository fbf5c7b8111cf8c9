#pragma once
// One counter of the changes that can move, reshape or reorder what the scene shows, lays out or
// hits: transform writes, parents and sibling order, activation, components switched, added or
// destroyed, and the content setters of the modules. Caches (physics boxes, layouts, hit bounds,
// interactable states) keep the count they were made at and are remade once it moves.

#include <cstdint>

namespace engine {

class SceneChanges {
public:
    static std::uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline std::uint64_t count_ = 1;
};

}  // namespace engine
