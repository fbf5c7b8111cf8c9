#include "engine/render/renderer.h"

#include "engine/render/sorting_layer.h"

namespace engine {

std::string Renderer::sortingLayerName() const { return SortingLayer::idToName(sortingLayerID_); }
void Renderer::setSortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::nameToID(name); }
int Renderer::sortingLayerValue() const { return SortingLayer::layerValue(sortingLayerID_); }

}  // namespace engine
