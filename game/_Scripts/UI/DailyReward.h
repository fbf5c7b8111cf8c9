#pragma once
// The home scene's seven-day login calendar: it moves on one day per calendar day the scene is
// opened and offers one claim a day of gems, props and costumes from the day table.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class DailyRewardData;
class UIClaimEffect;

class DailyReward : public engine::Component {
public:
    static constexpr const char* LastOpenDateKey = "LastOpenDate";
    static constexpr const char* OpenCountKey = "OpenCount";
    static constexpr const char* CurrentDayKey = "CurrentDay";
    static constexpr const char* TutorialKey = "Tutorial";
    // The calendar shows from this tutorial stage on.
    static constexpr int FirstStage = 3;
    static constexpr int Days = 7;
    // Where costume previews sit in their anchors and in the reward popup.
    static constexpr engine::Vec3 PreviewPosition{0, -25, 5670};
    static constexpr float PreviewScale = 0.85f;

    // What a day index gives.
    struct DayReward {
        bool gem = false;
        bool prop = false;
        bool dress = false;
        // The prop's picture slot of the panel and the reward popup (-1: none).
        int propSlot = -1;
    };
    static DayReward RewardOf(int day);

    // Designer-set.
    std::shared_ptr<DailyRewardData> dailyData;
    // Where the gem icons of each day start.
    std::vector<engine::Handle<engine::Transform>> nodePos;
    std::vector<engine::Handle<engine::GameObject>> tick;
    // Entry 0 is also what the reward popup's glow copies.
    std::vector<engine::Handle<engine::GameObject>> lights;
    // Labels with a localised term each; the parent carries the day box image.
    std::vector<engine::Handle<engine::Text>> textDay;
    // The gems of days 1, 3, 5 and 7.
    std::vector<engine::Handle<engine::Text>> gemText;
    // The props of days 2, 6 and 7.
    std::vector<engine::Handle<engine::Image>> propImg;
    // The costume previews of days 4 and 7.
    std::vector<engine::Handle<engine::Transform>> dressP;
    engine::Color todayColor{1, 1, 1, 1};
    engine::Color otherColor{1, 1, 1, 1};
    // 0: today and past days; 1: later days.
    std::vector<engine::SpritePtr> itemSprite;
    engine::Handle<UIClaimEffect> effect;
    engine::Handle<engine::Image> itemPopUp;
    engine::Handle<engine::Transform> scroll;

    // Run time.
    int currentDay = 0;
    int openCount = 0;
    // The reward popup has been closed in this scene.
    bool close = false;

    void Init();
    // Moves the day on when today's local date is later than the stored one.
    void CheckOpenCount();
    void PopUp();
    void PopOut(float delay);
    void Claim();
    void ClaimDecor(int slot);
    void ClaimDress(int day);
    void ClaimPopOut();

    // The local date as "yyyyMMdd".
    static std::string Today();
    // True for exactly eight digits.
    static bool IsDateText(std::string_view text);

protected:
    void start() override { Init(); }

private:
    // The panel's calendar box (child 0) and its backdrop image.
    engine::Transform* box() const;
    engine::Image* backdrop() const;
    void ShowDay(int i);
    void FillSlots();
    void GiveProp(int day);
    void GiveDress(int day);
    // A copy of lights[0] under the popup's container, holding the popup's item.
    engine::Transform* NewGlow();
    void OpenItemPopUp(engine::Transform* glow, float scale);
};
