#pragma once
// Layer names and masks of layers; the name table belongs to the run and can be set by scenes.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The layer with that name, or -1.
    static int nameToLayer(std::string_view name);
    // The name of a layer, empty when it has none or is out of range.
    static std::string layerToName(int layer);
    // Names a layer (0..31); an empty name clears it.
    static void setLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static int getMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int getMask(Names... names) { return getMask({std::string_view(names)...}); }
};

}  // namespace engine
