#pragma once
// Sorting layers: named drawing bands; a higher layer value draws above a lower one whatever the
// sorting order inside each band.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Appends a layer above the existing ones (or returns the id it already has). "Default" is
    // there from the start with id 0.
    static int add(std::string_view name);
    // The id of a layer by name; unknown names give the default layer's id 0.
    static int nameToID(std::string_view name);
    // The name of a layer by id; an unknown id gives an empty name.
    static std::string idToName(int id);
    // Drawing rank of a layer: its place in the list.
    static int layerValue(int id);
    static int layerValueFromName(std::string_view name) { return layerValue(nameToID(name)); }
    static std::vector<std::string> names();
};

}  // namespace engine
