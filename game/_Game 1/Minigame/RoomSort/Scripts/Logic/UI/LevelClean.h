#pragma once
// The level-complete popup: fades in when the level is complete, pulses once with its particles,
// and offers Next and Try again.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIPopupFade.h"
#include "engine/ui/button.h"

namespace Game::RoomSort {

class LevelClean : public Game::UIPopupFade {
public:
    engine::Handle<engine::Transform> _popupRoot;
    engine::Handle<engine::Button> _btnNext;
    engine::Handle<engine::Button> _btnTryagain;
    engine::Handle<engine::GameObject> _particleRoot;
    float _scaleDown = 0.9f;
    float _scaleDuration = 0.25f;

    void ButtonNext_OnClick();
    void ButtonTryagain_OnClick();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_LevelComplete(EventLevelComplete&) { Show(); }
    // Another way into a level (the replay button) takes the popup away too.
    void StaticBus_LevelLoadStart(EventLevelLoadStart&) { Hide(); }
    void ShowComplete();
    void StartHide();

    engine::Tween _tween;
};

}  // namespace Game::RoomSort
