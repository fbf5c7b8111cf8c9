#pragma once
// The level list "LevelScene": the cleaning levels as buttons in a scroll list, the level popup
// with its visiting character and start button, the gem label and the curtain.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kLevelScene = "LevelScene";
// The level button template.
inline constexpr const char* kLevelButtonTemplate = "Level/Button";
// Where the level records live under the content folder.
inline constexpr std::string_view kLevelRecords = "Data/Levels";
// Star images on a level button.
inline constexpr int kLevelStars = 5;

void registerLevelTemplates();

void buildLevelScene();

}  // namespace scenes
