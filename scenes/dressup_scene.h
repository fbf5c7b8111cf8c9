#pragma once
// The dress-up scene "Game": the character, the type tabs, the costume grid, reset and shuffle,
// the gem counter and the save and exit buttons.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kDressUpScene = "Game";

// Builds the scene's objects. Needs the costume, character and game UI templates registered.
void buildDressUpScene();

}  // namespace scenes
