#pragma once
// The cleaning level "CleanerScene": the level room built from the record named by "currentLevel",
// its phases with the progress bar, pickers, offers and target picture, the visiting character, the
// capture camera and the win screen.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kCleanerScene = "CleanerScene";

void buildCleanerScene();

}  // namespace scenes
