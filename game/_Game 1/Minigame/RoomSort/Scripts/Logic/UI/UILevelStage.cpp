/*
 * Drives the level's progress bar. A load start empties it at once, each stage transition moves it
 * to the current share of stages, and completion fills it. Both animated steps go through FillTo,
 * which keeps a single tween in charge of the image.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStage.h"

#include <algorithm>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/LevelRoomSortConfig.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "engine/ui/ui_tweens.h"

namespace Game::RoomSort {

void UILevelStage::awake() {
    Korbit::StaticBus<EventLevelLoadStart>::Subscribe(this, &UILevelStage::StaticBus_LevelLoadStart);
    Korbit::StaticBus<EventLevelStageTransition>::Subscribe(this, &UILevelStage::StaticBus_LevelStageTransition);
    Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &UILevelStage::StaticBus_LevelComplete);
}

void UILevelStage::onDestroy() {
    _tween.kill();
    Korbit::StaticBus<EventLevelLoadStart>::Unsubscribe(this, &UILevelStage::StaticBus_LevelLoadStart);
    Korbit::StaticBus<EventLevelStageTransition>::Unsubscribe(this, &UILevelStage::StaticBus_LevelStageTransition);
    Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &UILevelStage::StaticBus_LevelComplete);
}

void UILevelStage::StaticBus_LevelLoadStart(EventLevelLoadStart&) {
    // A tween still running from the last level would overwrite the zero set below.
    _tween.kill();
    if (auto* fill = _imageFill.get()) fill->setFillAmount(0);
}

void UILevelStage::StaticBus_LevelStageTransition(EventLevelStageTransition& e) {
    LevelManager* manager = LevelManager::instance();
    // A missing manager or config counts as zero stages, which also keeps the division below from
    // dividing by zero.
    const std::size_t count = manager && manager->config() ? manager->config()->Stages.size() : 0;
    // The real share of stages done; a level without stages stays where it is.
    if (count == 0) return;
    // The casts avoid integer division: stage 1 of 4 gives 0.25, not 0. The clamp holds the bar at
    // full if the stage number passes the count.
    FillTo(std::clamp(static_cast<float>(LevelManager::Stage()) / static_cast<float>(count), 0.0f, 1.0f), e.duration);
}

// Goes straight to 1 without reading the stage number, so the bar ends full whatever share it last
// showed.
void UILevelStage::StaticBus_LevelComplete(EventLevelComplete&) { FillTo(1, FactoryRoomSort::levelCleanFadeDuration()); }

void UILevelStage::FillTo(float end, float duration) {
    engine::Image* fill = _imageFill.get();
    if (!fill) return;
    // Killed before the new one starts, so two tweens never write the same image; the bar moves on
    // from its current fill.
    _tween.kill();
    _tween = engine::tweens::fillAmount(fill, end, duration).setEase(engine::Ease::Linear).setTarget(gameObject());
}

}  // namespace Game::RoomSort
