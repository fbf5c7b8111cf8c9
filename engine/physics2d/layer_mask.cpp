/*
 * Translates between layer names and indexes and packs named layers into a bit mask, all over one
 * name table per run.
 */
#include "engine/physics2d/layer_mask.h"

#include <array>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Starts with the engine's built-in layers.
struct LayerNames {
    // The entries not listed start as empty strings, which mean an unnamed layer.
    std::array<std::string, LayerMask::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

LayerNames& table() { return Engine::current().perRun<LayerNames>(); }

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = table().names;
    // When two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return table().names[static_cast<std::size_t>(layer)];
}

void LayerMask::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    table().names[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can set the top bit. "Default" and "Water" give 1 | 16 = 17 under
    // the built-in names.
    unsigned mask = 0;
    for (std::string_view n : names)
        if (int layer = nameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine
