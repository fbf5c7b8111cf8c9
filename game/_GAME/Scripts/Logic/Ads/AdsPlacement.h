#pragma once
// The placements that the ad buttons and ad popups send; a member's name is its placement text.

#include <string>

namespace Game {

enum class AdsPlacement {
    Unset = 0,
    Profile_Popup_Open = 1,
    Profile_Popup_Close = 2,
    DressUp_Tab_Button = 101,
    DressUp_Tab_Popup_Open = 102,
    DressUp_Tab_Popup_Close = 103,
    DressUp_Costume_Select = 104,
    DressUp_Costume_Unlock = 105,
    PK_Result_Spin_Button = 201,
    PK_Result_No_Thanks_Button = 202,
    PK_Costume_Unlock = 203,
    Daily_Reward_Skip = 301,
    Dialogue_Popup = 302,
    Reward_AddNew_Npc = 303,
    BackHome_Button = 401,
    NoAds_Reward_Button = 402,
    Level_Popup = 403,
    UnLockRoom = 404,
    Decor_Tab_Button = 406,
    Decor_Done_Button = 407,
    Cleaner_Btn_Done = 503,
    Cleaner_Btn_Reward_Paint = 504,
    Cleaner_Btn_Reward_Tile = 505,
    Cleaner_ClearAll_Button = 506,
    Cleaner_Reward_Item = 507,
    Cleaner_Reward_Complete = 508,
    Cleaner_Reward_Lootbox = 509,
    GiftBox_Open_Button = 510,
    BuyItem_Button = 601,
    AddGem_Button = 602,
    Hint_Reward = 701,
};

// The member's name; a value that names no member reads as its number, as an enum's text would.
std::string ToString(AdsPlacement placement);

}  // namespace Game
