#pragma once
// Play-through steps in the cleaning level: a level played from its start to the win, the claim,
// the reels and the way home.

#include <memory>
#include <string>

#include "scenes/play/play_through.h"

namespace scenes {

// Note key: the id of the level the last cleaning step won.
inline constexpr const char* kWonLevelNote = "won level";

// Starts in "CleanerScene": sorts the garbage, removes the old furniture, picks a paint and a tile,
// places every decoration item on a marker of its kind, presses done, claims, runs the reels and
// ends back in "MainScene".
std::unique_ptr<PlayStep> cleaningLevelStep(std::string name);

}  // namespace scenes
