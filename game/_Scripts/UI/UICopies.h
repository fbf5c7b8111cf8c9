#pragma once
// Small helpers for showing rewards in popups: a copy of an image object, placing a preview copy
// and fitting a picture into a square.

#include "engine/core/math.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace ui_copies {

// A new object under `parent` with the source's name, rectangle, scale and image (sprite, colour,
// aspect, touchability); children are not copied.
engine::GameObject* copyImage(const engine::GameObject& source, engine::Transform* parent);

// Puts a copy at `at`: the anchored position of a UI element, else the local position.
void place(engine::Transform& copy, engine::Vec3 at);

// Scales the rectangle's size down so its longer side is `side` when it is longer.
void fitInto(engine::RectTransform& rect, float side);

}  // namespace ui_copies
