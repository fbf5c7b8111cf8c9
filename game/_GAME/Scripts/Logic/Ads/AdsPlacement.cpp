/*
 * Turns a placement into the text that the ad buttons and popups hand to AdsHelper, which
 * lower-cases it for the SDK. Each case spells its member's name exactly, so renaming a member and
 * its text changes the placement that is sent.
 */
#include "_GAME/Scripts/Logic/Ads/AdsPlacement.h"

namespace Game {

std::string ToString(AdsPlacement placement) {
    using enum AdsPlacement;
    // Without a default label, compilers that check enum switches can report a member that has no
    // case here.
    switch (placement) {
        // An unassigned placement still yields a word, not an empty string, so a button left at
        // its default asks for its ad under "unset".
        case Unset: return "Unset";
        case Profile_Popup_Open: return "Profile_Popup_Open";
        case Profile_Popup_Close: return "Profile_Popup_Close";
        case DressUp_Tab_Button: return "DressUp_Tab_Button";
        case DressUp_Tab_Popup_Open: return "DressUp_Tab_Popup_Open";
        case DressUp_Tab_Popup_Close: return "DressUp_Tab_Popup_Close";
        case DressUp_Costume_Select: return "DressUp_Costume_Select";
        case DressUp_Costume_Unlock: return "DressUp_Costume_Unlock";
        case PK_Result_Spin_Button: return "PK_Result_Spin_Button";
        case PK_Result_No_Thanks_Button: return "PK_Result_No_Thanks_Button";
        case PK_Costume_Unlock: return "PK_Costume_Unlock";
        case Daily_Reward_Skip: return "Daily_Reward_Skip";
        case Dialogue_Popup: return "Dialogue_Popup";
        case Reward_AddNew_Npc: return "Reward_AddNew_Npc";
        case BackHome_Button: return "BackHome_Button";
        case NoAds_Reward_Button: return "NoAds_Reward_Button";
        case Level_Popup: return "Level_Popup";
        case UnLockRoom: return "UnLockRoom";
        case Decor_Tab_Button: return "Decor_Tab_Button";
        case Decor_Done_Button: return "Decor_Done_Button";
        case Cleaner_Btn_Done: return "Cleaner_Btn_Done";
        case Cleaner_Btn_Reward_Paint: return "Cleaner_Btn_Reward_Paint";
        case Cleaner_Btn_Reward_Tile: return "Cleaner_Btn_Reward_Tile";
        case Cleaner_ClearAll_Button: return "Cleaner_ClearAll_Button";
        case Cleaner_Reward_Item: return "Cleaner_Reward_Item";
        case Cleaner_Reward_Complete: return "Cleaner_Reward_Complete";
        case Cleaner_Reward_Lootbox: return "Cleaner_Reward_Lootbox";
        case GiftBox_Open_Button: return "GiftBox_Open_Button";
        case BuyItem_Button: return "BuyItem_Button";
        case AddGem_Button: return "AddGem_Button";
        case Hint_Reward: return "Hint_Reward";
    }
    // Reached by values without a member, which a cast from int can produce: the numbering has
    // gaps, so 405, between UnLockRoom and Decor_Tab_Button, gives "405".
    return std::to_string(static_cast<int>(placement));
}

}  // namespace Game
