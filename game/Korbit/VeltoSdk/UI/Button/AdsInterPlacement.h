#pragma once
// The mini-game template's interstitial placements; a member's name is its placement text.

#include <string>

namespace Game {

enum class AdsInterPlacement {
    Unset = 0,
    Setting_Close_Button = 1,
    Minigame_Nimbrel_Gameplay_ButtonSkipLevel = 101,
    Minigame_Trellin_End_Game_No_Thanks_Button = 205,
    Minigame_Oskava_ButtonNextLevel = 301,
};

// The member's name; a value that names no member reads as its number.
std::string ToString(AdsInterPlacement placement);

}  // namespace Game
