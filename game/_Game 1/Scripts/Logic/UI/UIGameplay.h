#pragma once
// The host's in-game overlay: shown while a mini-game runs, hidden at home.

#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace Game {

class UIGameplay : public engine::Component {
public:
    engine::Handle<engine::GameObject> _root;

    void StaticBus_MinigamePlay(EventMinigamePlay& e);
    void StaticBus_HomeReturn(EventHomeReturn& e);

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace Game
