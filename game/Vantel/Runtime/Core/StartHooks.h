#pragma once
// The Vantel build's start routines, run once after the first scene's objects are created and
// before any of them starts. The app calls this before booting; tests call it on their engine.

#include "engine/core/engine.h"

namespace Vantel {

void RegisterStartHooks(engine::Engine& engine);

}  // namespace Vantel
