#pragma once
// The scene kit: the few widgets every scene and template builder is made of, in the game's palette.
// Builders call these instead of adding rectangles, images and labels by hand.

#include <memory>
#include <string>

#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Korbit/Runtime/Utilities/Popup/PopupAnimation.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfx.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "scenes/kit/palette.h"

namespace scenes::kit {

// How a labelled button looks.
struct ButtonStyle {
    engine::Vec2 size = size::button;
    engine::Color fill = palette::accent;
    engine::Color textColour = palette::ink;
    int textSize = text::body;
};
inline constexpr ButtonStyle kButton{};                                                // on light ground
inline constexpr ButtonStyle kDialogButton{size::wideButton, palette::action, palette::paper, text::large};  // on dark popups

// Which way a scroll list moves.
enum class Axis { Horizontal, Vertical };

// How a popup comes in and goes out: the dimmed background and a scale, with a fade when asked.
enum class PopupMotion { Scale, FadeAndScale };

// A root overlay canvas named `name`, answered as its full-screen rectangle.
engine::RectTransform* screen(const std::string& name);

// A rectangle of `size` under `parent`, centred on its parent's middle plus `at`.
engine::RectTransform* rect(engine::Transform* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at = {});

// Stretches the rectangle between two anchor points of its parent (the whole parent by default),
// `sizeDelta` larger than that area; answers the rectangle.
engine::RectTransform* stretch(engine::RectTransform* rect, engine::Vec2 anchorMin = {0, 0}, engine::Vec2 anchorMax = {1, 1},
                               engine::Vec2 sizeDelta = {0, 0});

// A rectangle that fills its parent.
engine::RectTransform* fill(engine::Transform* parent, const std::string& name);

// Gives the rectangle an image of one colour.
engine::Image* image(engine::RectTransform* rect, engine::Color colour);

// A small sprite of one colour, for pictures that only need to differ by colour.
engine::SpritePtr solidSprite(const std::string& name, engine::Color colour);

// A "Panel" rectangle of `size` with an image of `colour`, under `parent` at `at`.
engine::RectTransform* panel(engine::Transform* parent, engine::Vec2 size, engine::Color colour, engine::Vec2 at = {});

// A centred label named `name` filling its parent; it lets touches through.
engine::Text* label(engine::Transform* parent, const std::string& text, int size, engine::Color colour = palette::ink,
                    const std::string& name = "Text");

// Makes the object a button without a sound (for modes that play their own); it needs a graphic to be touched.
engine::Button* silentButton(engine::GameObject& object);

// Makes the object a button that plays `ClickSound`'s click when pressed.
template <class ClickSound = Game::OnVantel::UIButtonSfx>
engine::Button* makeButton(engine::GameObject& object) {
    engine::Button* button = silentButton(object);
    object.addComponent<ClickSound>();
    return button;
}

// A labelled button of the style under `parent` at `at`, with `ClickSound`'s click.
template <class ClickSound = Game::OnVantel::UIButtonSfx>
engine::Button* button(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 at,
                       const ButtonStyle& style = kButton) {
    engine::RectTransform* area = rect(parent, name, style.size, at);
    image(area, style.fill);
    engine::Button* made = makeButton<ClickSound>(*area->gameObject());
    label(area, text, style.textSize, style.textColour);
    return made;
}

// Makes the object a full-screen popup of the framework build `B` (0.25 s in, 0.2 s out).
template <class B>
framework::Popup<B>* popup(engine::GameObject& root, PopupMotion motion = PopupMotion::Scale) {
    stretch(root.addComponent<engine::RectTransform>());
    auto* made = root.addComponent<framework::Popup<B>>();
    made->setOpenDuration(0.25f);
    made->setCloseDuration(0.2f);
    made->animations().push_back(std::make_shared<framework::PopupAnimationBackground<B>>());
    if (motion == PopupMotion::FadeAndScale) made->animations().push_back(std::make_shared<framework::PopupAnimationFade<B>>());
    made->animations().push_back(std::make_shared<framework::PopupAnimationScale<B>>());
    return made;
}

// The part of scrollList that does not depend on the list's type.
void setUpScrollList(engine::ScrollRect& list, engine::RectTransform* viewport, Axis axis);

// Makes the rectangle a scroll list of type `List` (an engine scroll rect or one derived from it):
// the rectangle is the viewport, a "Content" child holds the rows, and the list springs back at its ends.
template <class List = engine::ScrollRect>
List* scrollList(engine::RectTransform* viewport, Axis axis) {
    auto* list = viewport->gameObject()->addComponent<List>();
    setUpScrollList(*list, viewport, axis);
    return list;
}

}  // namespace scenes::kit
