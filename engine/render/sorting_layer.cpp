/*
 * Keeps an ordered list of layer names for each run, in which a layer's index serves as both its
 * id and its rank. Names are only appended, so an id stays valid for the run.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {
struct Layers {
    std::vector<std::string> names{"Default"};
};
Layers& layers() { return Engine::current().perRun<Layers>(); }
}  // namespace

int SortingLayer::add(std::string_view name) {
    auto& n = layers().names;
    // A repeated name keeps its first index, so adding "Default" gives 0.
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return static_cast<int>(it - n.begin());
    n.emplace_back(name);
    return static_cast<int>(n.size()) - 1;
}

int SortingLayer::nameToID(std::string_view name) {
    auto& n = layers().names;
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? 0 : static_cast<int>(it - n.begin());
}

std::string SortingLayer::idToName(int id) {
    auto& n = layers().names;
    return id >= 0 && id < static_cast<int>(n.size()) ? n[static_cast<std::size_t>(id)] : std::string{};
}

// An id outside the list ranks with the default layer, at 0.
int SortingLayer::layerValue(int id) {
    auto& n = layers().names;
    return id >= 0 && id < static_cast<int>(n.size()) ? id : 0;
}

std::vector<std::string> SortingLayer::names() { return layers().names; }

}  // namespace engine
