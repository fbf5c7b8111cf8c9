#pragma once
// The mini-game host's menu: one button per entry of FactoryMinigame, hidden while a mini-game
// runs and shown again on the way home. Kept across scene loads.

#include <string_view>

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"

namespace Game {

class Home : public Korbit::MonoSingleton<Home> {
public:
    static std::string_view FullName() { return "Game.Home"; }

    // The menu.
    engine::Handle<engine::GameObject> _root;
    // Parent of the menu buttons.
    engine::Handle<engine::RectTransform> _content;
    // A menu button, carrying a UIButtonMinigame.
    engine::TemplateRef _minigameButtonPrefab;

    // One button per entry, in order, under _content.
    void Init();
    void StaticBus_LevelMinigamePlay(EventMinigamePlay& e);
    void StaticBus_HomeReturn(EventHomeReturn& e);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void start() override { Init(); }
};

}  // namespace Game
