#pragma once
// The boot screen at build index 1: a loading bar, the first-run cache clearer and the progression
// keys; it loads the dress-up scene "Game" when the bar is full.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kBootScene = "Boot";

void buildBootScene();

}  // namespace scenes
