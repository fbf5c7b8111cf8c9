#pragma once
// The Korbit build's start routines, run once after the first scene's objects are created and
// before any of them starts. The app calls this before booting; tests call it on their engine.

#include "engine/core/engine.h"

namespace Korbit {

void RegisterStartHooks(engine::Engine& engine);

}  // namespace Korbit
