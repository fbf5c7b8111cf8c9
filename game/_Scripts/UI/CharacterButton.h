#pragma once
// The character panel: slot buttons that show the saved outfits, an add button and open/close states.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class CharacterButton : public engine::Component {
public:
    // Its own, looked up when it starts.
    engine::Handle<engine::Animator> animator;
    // Slot buttons, each with a Game::Character on its first child.
    std::vector<engine::Handle<engine::Button>> charBtn;
    engine::Handle<engine::Button> btnAdd;

    // Bound to btnAdd; adding characters from this panel is not offered.
    void AddCharacter() {}
    void Open();
    void Close();

protected:
    void start() override;

private:
    engine::Animator* requireAnimator();
};
