#pragma once
// Play-through steps along a new player's road: the tutorial stages at home, the level list up to
// the first level's start, the decoration walk-through and the room it opens.

#include <memory>
#include <string>

#include "scenes/play/play_through.h"

namespace scenes {

// At home: the tutorial stage, the hint it shows and the modes it has made due.
std::unique_ptr<PlayStep> tutorialHomeStep(std::string name);
// From home into the level list, the first level's popup and its start, up to "CleanerScene".
std::unique_ptr<PlayStep> levelListStep();
// From home into the decoration scene, following the walk-through's hand to its end and saving.
std::unique_ptr<PlayStep> decorWalkThroughStep();

// The stage, the hints shown and the due modes, as the steps report them.
std::string tutorialState();

}  // namespace scenes
