#pragma once
// Base of the UI controls: the interactable switch, the pointer state and the visual transition
// (colour tint or sprite swap) of the target graphic.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1;
    };
    struct SpriteState {
        SpritePtr highlightedSprite;
        SpritePtr pressedSprite;
        SpritePtr disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own switch and every canvas group above it allow interaction.
    bool isInteractable() const;

    Transition transition() const { return transition_; }
    void setTransition(Transition t);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return spriteState_; }
    void setSpriteState(SpriteState s);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

    void onEnable() override;
    void onDisable() override;
    // Follows canvas groups that change between pointer events.
    void lateUpdate() override;

protected:
    // Applies the transition for the current state to the target graphic.
    void applyState(bool force);

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Handle<Graphic> targetGraphic_;
    ColorBlock colors_;
    SpriteState spriteState_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState shown_ = SelectionState::Normal;
    // What the canvas groups above allow, as of a scene change count (0: not known).
    mutable bool groupsAllow_ = true;
    mutable std::uint64_t groupsCheckedAt_ = 0;
};

}  // namespace engine
