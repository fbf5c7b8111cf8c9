#pragma once
// The skinned character's templates: one drawn in the world, one drawn on a UI canvas.

#include <string_view>

namespace scenes {

// "Character": a world character (skeleton renderer on child 0), wearing the base outfit at start.
inline constexpr std::string_view kCharacterTemplate = "Character";
// "CharacterUI": the same character as a UI graphic, fitted into its frame at start.
inline constexpr std::string_view kCharacterUITemplate = "CharacterUI";

// Registers both templates (the costume templates must be registered first: the base outfit
// comes from the catalogue).
void registerCharacterTemplates();

}  // namespace scenes
