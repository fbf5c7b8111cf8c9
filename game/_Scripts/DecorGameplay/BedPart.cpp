/*
 * Sets the part's sorting order from its parent's: 10 with addLayer 1 gives 11. Without a parent
 * or either renderer the order stays unchanged.
 */
#include "_Scripts/DecorGameplay/BedPart.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

void BedPart::SortLayer() {
    auto* own = gameObject()->getComponent<engine::SpriteRenderer>();
    engine::Transform* parent = transform()->parent();
    if (!own || !parent) return;
    if (auto* theirs = parent->gameObject()->getComponent<engine::SpriteRenderer>())
        own->setSortingOrder(theirs->sortingOrder() + addLayer);
}
