#pragma once
// The home scene's templates: the avatar, the visiting characters, the roster button and the tap
// effects.

#include <string_view>

namespace scenes {

// "Avatar": the player's avatar (agent, collider, skinned character on child 0).
inline constexpr std::string_view kAvatarTemplate = "Avatar";
// "Walker": a visiting character that walks a path.
inline constexpr std::string_view kWalkerTemplate = "Walker";
// "RosterCharacter": a roster character in one of the player's extra outfits.
inline constexpr std::string_view kRosterCharacterTemplate = "RosterCharacter";
// "MissionCharacter": a visiting character that offers a level, with its two badges.
inline constexpr std::string_view kMissionCharacterTemplate = "MissionCharacter";
// "RosterButton": a roster button; child 0 shows its outfit.
inline constexpr std::string_view kRosterButtonTemplate = "RosterButton";
// "ClickEffect", "PlaceEffect", "RevealEffect": short-lived effects.
inline constexpr std::string_view kClickEffectTemplate = "ClickEffect";
inline constexpr std::string_view kPlaceEffectTemplate = "PlaceEffect";
inline constexpr std::string_view kRevealEffectTemplate = "RevealEffect";

// Registers the templates (the character templates must be registered first).
void registerHomeTemplates();

}  // namespace scenes
