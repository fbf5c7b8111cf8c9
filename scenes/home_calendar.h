#pragma once
// The home scene's two daily draws: the login calendar panel with its reward popup, and the timed
// gift's box in the house with its counter and popup.

#include <string_view>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class DailyReward;
class GetItemByTime;
class UIClaimEffect;

namespace scenes {

// The calendar's day table and the gift's candidates.
inline constexpr std::string_view kDailyRewardData = "Data/DailyRewardData";
inline constexpr std::string_view kGiftPropsData = "Data/LootboxData";
inline constexpr std::string_view kGiftDressData = "Data/DressLootboxData";
// The settings key of the gift's deadline and the wait between gifts.
inline constexpr std::string_view kGiftKey = "GiftTime";
inline constexpr int kGiftWait = 3600;
// The calendar's claim button.
inline constexpr std::string_view kCalendarClaimButton = "CalendarClaim";

// The calendar panel and its reward popup on the screen; the gems of a claim fly with `effect`.
DailyReward* addLoginCalendar(engine::RectTransform* screen, UIClaimEffect* effect);

// The gift box under `house` and its backdrop and popup on the screen.
GetItemByTime* addTimedGift(engine::RectTransform* screen, engine::Transform* house);

// Both of them, for "MainScene"; without an effect the gems fly with the scene's claim effect
// made before this call, when there is one.
void addDailyDraws(engine::RectTransform* screen, engine::Transform* house, UIClaimEffect* effect = nullptr);

}  // namespace scenes
