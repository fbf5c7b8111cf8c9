/*
 * Maps placement values to the texts that name them, one overload for each enumeration. The texts
 * are written out by hand, so a renamed or added member needs its case changed here too.
 */
#include "Korbit/VeltoSdk/UI/Button/AdsInterPlacement.h"
#include "Korbit/VeltoSdk/UI/Button/AdsRewardPlacement.h"

namespace Game {

std::string ToString(AdsInterPlacement placement) {
    using enum AdsInterPlacement;
    // With no default case, compilers that check switches over enumerations can report a member
    // without a case.
    switch (placement) {
        case Unset: return "Unset";
        case Setting_Close_Button: return "Setting_Close_Button";
        case Minigame_Nimbrel_Gameplay_ButtonSkipLevel: return "Minigame_Nimbrel_Gameplay_ButtonSkipLevel";
        case Minigame_Trellin_End_Game_No_Thanks_Button: return "Minigame_Trellin_End_Game_No_Thanks_Button";
        case Minigame_Oskava_ButtonNextLevel: return "Minigame_Oskava_ButtonNextLevel";
    }
    // Reached only by a value cast from a number that no member has: 102 gives "102".
    return std::to_string(static_cast<int>(placement));
}

std::string ToString(AdsRewardPlacement placement) {
    using enum AdsRewardPlacement;
    switch (placement) {
        case Unset: return "Unset";
        // The interstitial enumeration has a member of the same name, so both overloads can return
        // this text.
        case Minigame_Nimbrel_Gameplay_ButtonSkipLevel: return "Minigame_Nimbrel_Gameplay_ButtonSkipLevel";
        case Minigame_Nimbrel_Gameplay_ButtonRewardVaccum: return "Minigame_Nimbrel_Gameplay_ButtonRewardVaccum";
        case Minigame_Nimbrel_Gameplay_ButtonRewardTweezers: return "Minigame_Nimbrel_Gameplay_ButtonRewardTweezers";
        case Minigame_Oskava_Gameplay_ButtonSkipLevel: return "Minigame_Oskava_Gameplay_ButtonSkipLevel";
        case Minigame_Trellin_Double_Daily_Reward_Button: return "Minigame_Trellin_Double_Daily_Reward_Button";
        case Minigame_Trellin_Booster_Button: return "Minigame_Trellin_Booster_Button";
        case Minigame_Trellin_Game_Continue_Reward_Button: return "Minigame_Trellin_Game_Continue_Reward_Button";
    }
    // The same fallback as above; here 102 is a member, but 104 gives "104".
    return std::to_string(static_cast<int>(placement));
}

}  // namespace Game
