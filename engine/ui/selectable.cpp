/*
 * Reduces a control's own switch, the canvas groups' permission and the pointer flags to one
 * selection state, and shows that state on the target graphic as a tint or an override sprite.
 * Setters and pointer handlers store their change and call applyState, which works the state out
 * afresh. Changes to how a state looks force a repaint; the others repaint only if the state
 * differs from the one last shown.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    applyState(false);
}

bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    // Groups change only through changes the scene counts (their switches, parents, activation).
    if (groupsCheckedAt_ != SceneChanges::count()) {
        // The answer is reused until the scene change count moves, so the poll in lateUpdate costs
        // one comparison while nothing changes.
        groupsAllow_ = CanvasGroup::allowsInteraction(gameObject());
        groupsCheckedAt_ = SceneChanges::count();
    }
    return groupsAllow_;
}

void Selectable::setTransition(Transition t) {
    transition_ = t;
    applyState(true);
}

void Selectable::setTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    applyState(true);
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    applyState(true);
}

void Selectable::setSpriteState(SpriteState s) {
    spriteState_ = std::move(s);
    applyState(true);
}

// The order of the tests is the priority. A press outranks hovering, so a control stays Pressed
// while the held pointer slides off it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::applyState(bool force) {
    // An inactive control counts as Normal, so its graphic is not left looking hovered or
    // disabled.
    SelectionState s = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (!force && s == shown_) return;
    shown_ = s;
    Graphic* g = targetGraphic();
    if (!g) return;
    auto* image = componentCast<Image>(g);
    switch (transition_) {
        case Transition::None:
            // Each transition also resets what another may have left behind, here both the tint
            // and the override sprite.
            g->setTint(Color::white());
            if (image) image->setOverrideSprite(nullptr);
            break;
        case Transition::ColorTint: {
            Color c = s == SelectionState::Disabled      ? colors_.disabledColor
                      : s == SelectionState::Pressed     ? colors_.pressedColor
                      : s == SelectionState::Highlighted ? colors_.highlightedColor
                                                         : colors_.normalColor;
            g->setTint(c * colors_.colorMultiplier);
            if (image) image->setOverrideSprite(nullptr);
            break;
        }
        case Transition::SpriteSwap:
            g->setTint(Color::white());
            if (image)
                image->setOverrideSprite(s == SelectionState::Disabled      ? spriteState_.disabledSprite
                                         : s == SelectionState::Pressed     ? spriteState_.pressedSprite
                                         : s == SelectionState::Highlighted ? spriteState_.highlightedSprite
                                                                            : nullptr);
            break;
    }
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Only the press depends on being interactable. The release clears the flag regardless, so a
    // control switched off mid-press does not stay pressed.
    if (isInteractable()) pointerDown_ = true;
    applyState(false);
}

void Selectable::onPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    applyState(false);
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState(false);
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState(false);
}

void Selectable::onEnable() {
    // Like a designer's default: the graphic on the same object.
    if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
    applyState(true);
}

void Selectable::onDisable() {
    // Otherwise a control disabled under the pointer could come back highlighted or pressed.
    pointerInside_ = pointerDown_ = false;
    applyState(true);
}

void Selectable::lateUpdate() { applyState(false); }

}  // namespace engine
