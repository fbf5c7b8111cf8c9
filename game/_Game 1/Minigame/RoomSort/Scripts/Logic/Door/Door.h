#pragma once
// One door view of a cell: a coloured sprite with an optional mask shown except in the warning state.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace Game::RoomSort {

class Door : public Korbit::MonoCached {
public:
    enum class ColorType { Default = 0, Highlight = 1, Warning = 2 };

    // The sprite takes the colour; the mask shows for Default and Highlight, hides for Warning.
    void SetColor(engine::Color color, ColorType type);
    // Shows or hides the door object.
    void SetEnabled(bool on);
    // Whether the door object is shown.
    bool IsActive();

    engine::Handle<engine::SpriteRenderer> _sprColor;
    engine::Handle<engine::GameObject> _goMask;
};

}  // namespace Game::RoomSort
