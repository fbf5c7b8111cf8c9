/*
 * Colours and toggles a door view, calling setActive only when the state really changes. The
 * sprite and the mask are each optional, and a missing one is skipped.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Door/Door.h"

namespace Game::RoomSort {

void Door::SetColor(engine::Color color, ColorType type) {
    if (auto* sprite = _sprColor.get()) sprite->setColor(color);
    if (auto* mask = _goMask.get()) {
        const bool show = type != ColorType::Warning;
        if (mask->activeSelf() != show) mask->setActive(show);
    }
}

void Door::SetEnabled(bool on) {
    auto* go = gameObjectCached();
    if (go->activeSelf() != on) go->setActive(on);
}

bool Door::IsActive() { return gameObjectCached()->activeSelf(); }

}  // namespace Game::RoomSort
