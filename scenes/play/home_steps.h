#pragma once
// Play-through steps in the home scene.

#include <memory>

#include "scenes/play/play_through.h"

namespace scenes {

// Note key: "<class>-<id> (x, y, z)" of the prop the decoration step moved and saved.
inline constexpr const char* kMovedPropNote = "moved prop";

// Arrives home: the house, the avatar on the nav mesh, the walkers and the roster.
std::unique_ptr<PlayStep> homeArrivalStep();
// Back home after decorating: the prop the decoration step moved stands where it was saved.
std::unique_ptr<PlayStep> homeReturnStep();

// Waits for "MainScene" with its curtain lifted and its nav mesh built.
engine::Routine homeReady(PlayThrough& play);

}  // namespace scenes
