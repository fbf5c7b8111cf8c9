/*
 * Gives a renderer its place in the draw order: layer names resolve to ids through the sorting
 * layer table, and new draw items are stamped with the keys a list sorts by.
 */
#include "engine/render/renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sorting_layer.h"

namespace engine {

std::string Renderer::sortingLayerName() const { return SortingLayer::idToName(sortingLayerID_); }
void Renderer::setSortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::nameToID(name); }
int Renderer::sortingLayerValue() const { return SortingLayer::layerValue(sortingLayerID_); }

void Renderer::draw(const DrawContext&, DrawList&) const {}

// The item is already in the list when returned, so callers should decide first whether they have
// anything to draw.
DrawItem& Renderer::addItem(const DrawContext& context, DrawList& list) const {
    DrawItem& item = list.add();
    item.layer = sortingLayerValue();
    item.order = sortingOrder_;
    item.distance = context.distanceTo(transform()->position());
    item.creation = instanceId();
    return item;
}

}  // namespace engine
