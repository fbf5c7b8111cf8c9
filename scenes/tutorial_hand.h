#pragma once
// The tutorial's pointing hand: the "hand" skeleton tapping on a UI rectangle.

#include <string>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace scenes {

// A hand named `name` under `parent`, tapping in a loop; hidden when `shown` is false.
engine::RectTransform* tutorialHand(engine::Transform* parent, const std::string& name, bool shown = false);

}  // namespace scenes
