#pragma once
// Play-through steps in the decoration scene.

#include <memory>

#include "scenes/play/play_through.h"

namespace scenes {

// From home by the menu's decoration button: picks the room's starting prop, drags it to a free
// floor cell, places it, saves (which heads home) and reports the saved layout.
std::unique_ptr<PlayStep> decorEditStep();

}  // namespace scenes
