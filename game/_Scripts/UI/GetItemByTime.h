#pragma once
// The home scene's timed gift: once its stored deadline has passed, opening the box gives a prop
// or a costume the player does not own yet, and the next deadline is set a wait ahead.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
namespace Game {
class Costume;
}
class DressLootboxData;
class LootboxData;
class Props;

class GetItemByTime : public engine::Component {
public:
    using TimePoint = engine::Clock::TimePoint;

    static constexpr const char* TutorialKey = "Tutorial";
    // The gift runs from this tutorial stage on.
    static constexpr int FirstStage = 4;
    // The deadline is also kept as UTC seconds under the key plus this.
    static constexpr const char* UtcKeySuffix = "Utc";
    static constexpr float PreviewSide = 250;
    static constexpr engine::Vec3 PreviewPosition{0, 0, 5670};
    // Children of itemParent before the shown gift.
    static constexpr int FixedChildren = 2;

    // Designer-set.
    // The settings key of the deadline text (local time, "M/d/yyyy h:mm:ss AM").
    std::string key;
    engine::Handle<engine::Text> counter;
    // Seconds between gifts.
    int timer = 0;
    std::shared_ptr<DressLootboxData> dressLootBoxData;
    std::shared_ptr<LootboxData> lootBoxData;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::GameObject> popUp;
    engine::Handle<engine::Transform> itemParent;
    engine::Handle<engine::Image> preview;

    // Run time.
    bool canOpen = false;
    // The deadline, in UTC.
    TimePoint targetTime{};
    // The candidates not owned, in record order.
    std::vector<Props*> props;
    std::vector<Game::Costume*> costumes;

    engine::Routine CountdownTimer();
    // Shows the time left, in whole seconds.
    void UpdateCounterDisplay(std::chrono::seconds left);
    void OpenCaseLootBox();
    void InstantiateItem();
    void CloseCaseLootBox();
    void ResizeSpriteToFit(engine::Image& image);

    // "{0:D2}:{1:D2}" of the whole minutes and the seconds.
    static std::string CounterText(std::chrono::seconds left);
    // The whole seconds left, rounded up (less than a millisecond over a whole second does not
    // count); zero or less once the deadline has come.
    static std::chrono::seconds SecondsLeft(TimePoint deadline, TimePoint now);
    // The culture's general date-time text of a local time, and back.
    static std::string FormatLocal(TimePoint local);
    static std::optional<TimePoint> ParseLocal(std::string_view text);
    std::string UtcKey() const { return key + UtcKeySuffix; }

protected:
    void start() override;

private:
    // The stored deadline: the UTC key first, then the local text; none when neither reads.
    std::optional<TimePoint> StoredDeadline() const;
    void StoreDeadline(TimePoint deadline);
    void RestartCounter();

    engine::RoutineHandle countdown_;
};
