/*
 * Subscribes the shared stage buttons to the level events that switch them, and puts the hint
 * behind a rewarded ad. A press runs the base click, asks for the ad, and only a successful result
 * posts the hint event.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIButtonHint.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game::RoomSort {

void UIButtonStagePlay::OnCreated() {
    Korbit::UIButtonBase::OnCreated();
    Korbit::StaticBus<EventLevelLoadEnd>::Subscribe(this, &UIButtonStagePlay::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<EventLevelStageNext>::Subscribe(this, &UIButtonStagePlay::StaticBus_LevelStageNext);
    Korbit::StaticBus<EventLevelStageComplete>::Subscribe(this, &UIButtonStagePlay::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelComplete>::Subscribe(this, &UIButtonStagePlay::StaticBus_LevelComplete);
}

// Must mirror OnCreated pair by pair, or the bus would keep a destroyed button as a listener.
void UIButtonStagePlay::onDestroy() {
    Korbit::StaticBus<EventLevelLoadEnd>::Unsubscribe(this, &UIButtonStagePlay::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<EventLevelStageNext>::Unsubscribe(this, &UIButtonStagePlay::StaticBus_LevelStageNext);
    Korbit::StaticBus<EventLevelStageComplete>::Unsubscribe(this, &UIButtonStagePlay::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelComplete>::Unsubscribe(this, &UIButtonStagePlay::StaticBus_LevelComplete);
}

void UIButtonHint::Button_OnClick() {
    UIButtonStagePlay::Button_OnClick();
    // The ad result may come long after the click, so the callback holds a handle it can test
    // instead of a raw this.
    engine::Handle<UIButtonHint> self(this);
    AdsHelper::ShowRewarded(
        [self](bool success) {
            // A result arriving after the scene has gone gives no hint.
            if (success && self) Korbit::StaticBus<EventLevelHint>::Post();
        },
        Placement);
}

}  // namespace Game::RoomSort
