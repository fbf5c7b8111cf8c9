#pragma once
// The mini-game template's rewarded placements; a member's name is its placement text.

#include <string>

namespace Game {

enum class AdsRewardPlacement {
    Unset = 0,
    Minigame_Nimbrel_Gameplay_ButtonSkipLevel = 101,
    Minigame_Nimbrel_Gameplay_ButtonRewardVaccum = 102,
    Minigame_Nimbrel_Gameplay_ButtonRewardTweezers = 103,
    Minigame_Oskava_Gameplay_ButtonSkipLevel = 201,
    Minigame_Trellin_Double_Daily_Reward_Button = 302,
    Minigame_Trellin_Booster_Button = 303,
    Minigame_Trellin_Game_Continue_Reward_Button = 304,
};

// The member's name; a value that names no member reads as its number.
std::string ToString(AdsRewardPlacement placement);

}  // namespace Game
