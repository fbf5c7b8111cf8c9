#pragma once
// Posted on the Korbit bus when the player picks a mini-game from the host's menu.

#include <memory>
#include <utility>

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"
#include "_Game 1/Scripts/Factory/MinigameConfig.h"

namespace Game {

struct EventMinigamePlay : Korbit::IEvent {
    explicit EventMinigamePlay(std::shared_ptr<const MinigameConfig> config) : Config(std::move(config)) {}

    // The chosen mini-game.
    std::shared_ptr<const MinigameConfig> Config;
};

}  // namespace Game
