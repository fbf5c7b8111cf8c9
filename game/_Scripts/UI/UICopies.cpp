/*
 * Helpers for building UI copies: copyImage makes a new object with the rectangle, scale and image
 * settings of a source, place positions a copy, and fitInto limits its size. A copy carries over
 * no children or other components.
 */
#include "_Scripts/UI/UICopies.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_copies {

engine::GameObject* copyImage(const engine::GameObject& source, engine::Transform* parent) {
    auto* copy = engine::GameObject::create(source.name());
    auto* rect = copy->addComponent<engine::RectTransform>();
    // With false the rectangle keeps its local values instead of being adjusted to hold its world
    // position.
    rect->setParent(parent, false);
    if (const auto* from = source.getComponent<engine::RectTransform>()) {
        // Anchors and pivot come first, since size delta and anchored position are measured
        // against them.
        rect->setAnchors(from->anchorMin(), from->anchorMax());
        rect->setPivot(from->pivot());
        rect->setSizeDelta(from->sizeDelta());
        rect->setAnchoredPosition(from->anchoredPosition());
    }
    rect->setLocalScale(source.transform()->localScale());
    if (const auto* image = source.getComponent<engine::Image>()) {
        auto* made = copy->addComponent<engine::Image>();
        made->setSprite(image->sprite());
        made->setColor(image->color());
        made->setPreserveAspect(image->preserveAspect());
        made->setRaycastTarget(image->raycastTarget());
    }
    return copy;
}

void place(engine::Transform& copy, engine::Vec3 at) {
    // A plain transform has no anchors, so it gets the same coordinates as a local position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy))
        rect->setAnchoredPosition3D(at);
    else
        copy.setLocalPosition(at);
}

void fitInto(engine::RectTransform& rect, float side) {
    const engine::Vec2 size = rect.sizeDelta();
    const float longer = std::max(size.x, size.y);
    // Rectangles that already fit are never enlarged. A 400 x 200 one with side 100 gets factor
    // 0.25 and becomes 100 x 50.
    if (longer <= side) return;
    const float factor = side / longer;
    rect.setSizeDelta({size.x * factor, size.y * factor});
}

}  // namespace ui_copies
