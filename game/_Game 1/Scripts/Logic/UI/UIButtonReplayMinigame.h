#pragma once
// The puzzle's replay button: asks the level flow to play the current level again from its first stage.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"

namespace Game {

class UIButtonReplayMinigame : public Korbit::UIButtonBase {
protected:
    // Posts EventLevelReplay.
    void Button_OnClick() override;
};

}  // namespace Game
