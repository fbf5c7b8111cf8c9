/*
 * Applies operations to a scene object's hierarchy: work on the direct children is handed to
 * ExtensionsTransform, while layers and bounds are handled here by a component search.
 */
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"

#include <optional>

#include "Korbit/Runtime/Extensions/ExtensionsTransform.h"
#include "engine/render/renderer.h"

namespace framework::ExtensionsGameObject {

void DestroyChildren(GameObject& object) { ExtensionsTransform::DestroyChildren(*object.transform()); }
void DestroyChildrenImmediate(GameObject& object) { ExtensionsTransform::DestroyChildrenImmediate(*object.transform()); }
void SetActiveChildren(GameObject& object, bool isActive) {
    ExtensionsTransform::SetActiveChildren(*object.transform(), isActive);
}

void SetLayerRecursively(GameObject& object, int layer) {
    // Searching for transforms also reaches objects that draw nothing.
    for (engine::Transform* t : object.getComponentsInChildren<engine::Transform>()) t->gameObject()->setLayer(layer);
}

engine::Bounds GetRendererBounds(GameObject& object) {
    // Starts empty instead of as a default box, which would pull the origin into the union: a lone
    // renderer spanning x 10 to 12 must not give 0 to 12.
    std::optional<engine::Bounds> box;
    if (auto* own = object.getComponent<engine::Renderer>()) box = own->bounds();
    for (engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
        if (box) box->encapsulate(r->bounds());
        else box = r->bounds();
    }
    return box.value_or(engine::Bounds{});
}

}  // namespace framework::ExtensionsGameObject
