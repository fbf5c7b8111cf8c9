#pragma once
// Base of everything drawn in the world: a sorting place and a world-space bounding box.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer : public Component {
public:
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    void setSortingLayerName(std::string_view name);
    // Drawing rank of the sorting layer (see SortingLayer::layerValue).
    int sortingLayerValue() const;
    // Order inside the sorting layer: higher draws on top.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // The axis-aligned world box of what is drawn; a renderer with nothing to draw gives a box of
    // size zero at its object's position.
    virtual Bounds bounds() const = 0;
    // Adds what the renderer draws for a camera to the list (nothing by default).
    virtual void draw(const DrawContext& context, DrawList& list) const;

protected:
    // A new item carrying this renderer's sort keys, at the distance of its object.
    DrawItem& addItem(const DrawContext& context, DrawList& list) const;

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
