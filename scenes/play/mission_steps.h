#pragma once
// Play-through steps of a mission: touching a visiting character at home, its dialogue and mission
// popup, and the finished room that appears on its spot once the level is won.

#include <memory>

#include "scenes/play/play_through.h"

namespace scenes {

// At home from stage 2: touches the first character whose mission is open, pages through its
// lines and starts the mission, up to "CleanerScene".
std::unique_ptr<PlayStep> missionTalkStep();
// Back home after the mission's level: the camera flies to the level's spot, which shows the room
// as it was finished, and its character only talks now.
std::unique_ptr<PlayStep> finishedRoomStep();

}  // namespace scenes
