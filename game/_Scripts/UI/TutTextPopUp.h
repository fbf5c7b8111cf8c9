#pragma once
// The first level's text hint: pops up a moment after the level starts and goes at the first touch
// of a piece; on later levels it hides itself.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

class TutTextPopUp : public engine::Component {
public:
    engine::Handle<engine::Transform> hintTextPopUp;

    void TutPopOut();

protected:
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void StaticBus_TouchOnBlock(Game::RoomSort::EventTouchOnBlock&) { TutPopOut(); }

    engine::Tween _tween;
    // Each enabling subscribes again; all of them go with the object.
    int _subscriptions = 0;
};
