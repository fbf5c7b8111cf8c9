#pragma once
// Play-through steps of the start-up: the splash, the boot screen and the dress-up scene it opens.

#include <memory>

#include "scenes/play/play_through.h"

namespace scenes {

// Waits through the splash and the boot screen until the dress-up scene is up.
std::unique_ptr<PlayStep> bootStep();
// Leaves the dress-up scene by its exit button and the confirm popup's yes.
std::unique_ptr<PlayStep> dressUpExitStep();

}  // namespace scenes
