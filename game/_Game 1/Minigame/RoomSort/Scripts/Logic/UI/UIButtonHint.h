#pragma once
// The hint button (behind a rewarded ad) and the skip button: both can be pressed from a level's
// load or its next stage until the stage or the level is complete.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"

namespace Game::RoomSort {

// The shared part: interactable while a stage is being played.
class UIButtonStagePlay : public Korbit::UIButtonBase {
protected:
    void OnCreated() override;
    void onDestroy() override;

private:
    void SetInteractable(bool on) {
        if (auto* b = button()) b->setInteractable(on);
    }
    void StaticBus_LevelLoadEnd(EventLevelLoadEnd&) {
        _levelComplete = false;
        SetInteractable(true);
    }
    // The last stage's next step completes the level from inside this same post, before this
    // button hears it: the completion then wins.
    void StaticBus_LevelStageNext(EventLevelStageNext&) { SetInteractable(!_levelComplete); }
    void StaticBus_LevelStageComplete(EventLevelStageComplete&) { SetInteractable(false); }
    void StaticBus_LevelComplete(EventLevelComplete&) {
        _levelComplete = true;
        SetInteractable(false);
    }

    bool _levelComplete = false;
};

class UIButtonHint : public UIButtonStagePlay {
public:
    static constexpr const char* Placement = "Puzzle_Gameplay_BtnHint";

protected:
    void Button_OnClick() override;
};

// Its press does only the base click: nothing skips the level from here.
class UIButtonSkipLevel : public UIButtonStagePlay {
protected:
    void Button_OnClick() override { UIButtonStagePlay::Button_OnClick(); }
};

}  // namespace Game::RoomSort
