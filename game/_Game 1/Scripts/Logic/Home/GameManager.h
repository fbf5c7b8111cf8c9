#pragma once
// The mini-game host's runner: makes the chosen mini-game from its template, one at a time, and
// destroys it on the way home. Dies with its scene (unlike the home game's GameManager, another class).

#include <string_view>

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"
#include "engine/core/object.h"

namespace Game {

class GameManager : public Korbit::MonoSingleton<GameManager> {
public:
    static std::string_view FullName() { return "Game.GameManager"; }

    // The running mini-game's object, or none.
    static engine::GameObject* Minigame();

    // Destroys the running mini-game, then makes the chosen one (without a parent); an entry
    // without a template is logged by name and nothing is made.
    void StaticBus_MinigamePlay(EventMinigamePlay& e);
    void StaticBus_HomeReturn(EventHomeReturn& e);

protected:
    bool _dontDestroyOnLoad() const override { return false; }
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace Game
