/*
 * Raises onClick for left clicks alone, and drops them silently while the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

}  // namespace engine
