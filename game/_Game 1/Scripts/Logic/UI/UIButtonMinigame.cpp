/*
 * Holds one menu entry: Init stores the config and draws its icon, and a click posts that same
 * config on the bus.
 */
#include "_Game 1/Scripts/Logic/UI/UIButtonMinigame.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"

namespace Game {

void UIButtonMinigame::Init(std::shared_ptr<const MinigameConfig> config) {
    _config = std::move(config);
    UpdateGUI();
}

void UIButtonMinigame::UpdateGUI() {
    // The icon image may be unset, but a config is required before drawing.
    if (!_config) throw engine::NullReferenceError("UIButtonMinigame on " + name() + " has no mini-game");
    if (_imgIcon) _imgIcon->setSprite(_config->SprIcon);
}

void UIButtonMinigame::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    Korbit::StaticBus<EventMinigamePlay>::Post(EventMinigamePlay(_config));
}

}  // namespace Game
