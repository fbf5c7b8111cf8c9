/*
 * Builds the menu buttons when the component starts, then hides and shows the menu root as
 * mini-games begin and end. The buttons are made once and stay under the root, so returning home
 * needs no rebuild.
 */
#include "_Game 1/Scripts/Logic/Home/Home.h"

#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Scripts/Factory/FactoryMinigame.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonMinigame.h"

namespace Game {

void Home::OnCreated() {
    Korbit::MonoSingleton<Home>::OnCreated();
    Korbit::StaticBus<EventMinigamePlay>::Subscribe(this, &Home::StaticBus_LevelMinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Subscribe(this, &Home::StaticBus_HomeReturn);
}

void Home::OnDestroyed() {
    Korbit::MonoSingleton<Home>::OnDestroyed();
    Korbit::StaticBus<EventMinigamePlay>::Unsubscribe(this, &Home::StaticBus_LevelMinigamePlay);
    Korbit::StaticBus<EventHomeReturn>::Unsubscribe(this, &Home::StaticBus_HomeReturn);
}

// Adds buttons without removing earlier ones, so a second call would double the menu.
void Home::Init() {
    // Checked before the loop, so a missing template is reported even when the menu has no
    // entries.
    if (!_minigameButtonPrefab) throw engine::NullReferenceError("Home on " + name() + " has no menu button template");
    for (const auto& config : FactoryMinigame::Configs()) {
        auto* button = Korbit::ExtensionsGameObject::Create<UIButtonMinigame>(*_minigameButtonPrefab, _content.get());
        if (!button) throw engine::NullReferenceError("The menu button template " + _minigameButtonPrefab->name() + " has no UIButtonMinigame");
        button->Init(config);
    }
}

void Home::StaticBus_LevelMinigamePlay(EventMinigamePlay&) {
    // Hiding the root leaves the bus subscriptions in place, so EventHomeReturn can bring it back.
    if (_root) _root->setActive(false);
}

void Home::StaticBus_HomeReturn(EventHomeReturn&) {
    if (_root) _root->setActive(true);
}

}  // namespace Game
