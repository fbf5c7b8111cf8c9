/*
 * Makes the basic interface widgets that the scene and template builders combine. The larger ones
 * are built from the smaller: a panel is a rectangle with an image, a label is a text on a filling
 * rectangle, and the button and scroll list templates in the header call these functions in turn.
 * Nothing is kept between calls; what is made belongs to the object tree it is put into.
 */
#include "scenes/kit/kit.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui.h"

namespace scenes::kit {

engine::RectTransform* screen(const std::string& name) {
    return dynamic_cast<engine::RectTransform*>(engine::ui::createCanvas(name)->transform());
}

engine::RectTransform* rect(engine::Transform* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at) {
    engine::RectTransform* made = engine::ui::createUIObject(name, parent);
    made->setSizeDelta(size);
    made->setAnchoredPosition(at);
    return made;
}

// The size is added to the area between the anchors: with the default anchors in a parent of 1000
// by 800, a sizeDelta of {-100, 0} gives 900 by 800, and zero fills the parent exactly.
engine::RectTransform* stretch(engine::RectTransform* rect, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 sizeDelta) {
    rect->setAnchors(anchorMin, anchorMax);
    rect->setSizeDelta(sizeDelta);
    return rect;
}

engine::RectTransform* fill(engine::Transform* parent, const std::string& name) {
    return stretch(engine::ui::createUIObject(name, parent));
}

engine::Image* image(engine::RectTransform* rect, engine::Color colour) {
    auto* made = rect->gameObject()->addComponent<engine::Image>();
    made->setColor(colour);
    return made;
}

engine::SpritePtr solidSprite(const std::string& name, engine::Color colour) {
    auto texture = std::make_shared<engine::Texture>(name, 4, 4);
    std::vector<std::uint8_t> pixels;
    // Sixteen pixels of four bytes make the 64 bytes of a 4 by 4 texture. Channels must lie
    // between 0 and 1, and the cast cuts off the fraction: 0.5 becomes 127.
    for (int i = 0; i < 16; ++i)
        for (float channel : {colour.r, colour.g, colour.b, colour.a}) pixels.push_back(static_cast<std::uint8_t>(channel * 255));
    texture->setPixels(std::move(pixels));
    return engine::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

engine::RectTransform* panel(engine::Transform* parent, engine::Vec2 size, engine::Color colour, engine::Vec2 at) {
    engine::RectTransform* made = rect(parent, "Panel", size, at);
    image(made, colour);
    return made;
}

engine::Text* label(engine::Transform* parent, const std::string& text, int size, engine::Color colour, const std::string& name) {
    auto* made = fill(parent, name)->gameObject()->addComponent<engine::Text>();
    made->setText(text);
    made->setFontSize(size);
    made->setAlignment(engine::TextAnchor::MiddleCenter);
    made->setColor(colour);
    // In a button the label covers the image that takes the touches, so the text must not catch
    // them itself.
    made->setRaycastTarget(false);
    return made;
}

engine::Button* silentButton(engine::GameObject& object) { return object.addComponent<engine::Button>(); }

void setUpScrollList(engine::ScrollRect& list, engine::RectTransform* viewport, Axis axis) {
    // The content starts with no size and nothing here makes it grow; whoever adds the rows has to
    // see to that.
    list.setContent(rect(viewport, "Content", {0, 0}));
    list.setViewport(viewport);
    // Exactly one of the two directions is switched on, so a list cannot be dragged sideways to
    // its axis.
    list.setHorizontal(axis == Axis::Horizontal);
    list.setVertical(axis == Axis::Vertical);
    list.setMovementType(engine::ScrollRect::MovementType::Elastic);
}

}  // namespace scenes::kit
