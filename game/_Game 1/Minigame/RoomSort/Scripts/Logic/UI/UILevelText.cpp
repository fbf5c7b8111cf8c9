/*
 * Rebuilds the label from the saved level index at start and again at each level load start,
 * localised word first and number after it.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelText.h"

#include <string>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "engine/i18n/localized_label.h"

namespace Game::RoomSort {

void UILevelText::WriteLevel(engine::Text& label) {
    auto* localized = label.getComponent<engine::LocalizedLabel>();
    if (!localized) localized = label.gameObject()->addComponent<engine::LocalizedLabel>();
    // The text is read back below, so the bare translation has to be in the label by then;
    // appending to an already numbered label would give "Level 3 4".
    localized->setTerm("Level");
    // Wide enough for any saved index: the label is the index plus one.
    label.setText(label.text() + " " + std::to_string(static_cast<long long>(DataRoomSort::index().value()) + 1));
}

void UILevelText::Refresh() {
    // The label found here stays in the handle, so later refreshes skip the lookup.
    if (!_textLevel) _textLevel = getComponent<engine::Text>();
    if (auto* label = _textLevel.get()) WriteLevel(*label);
}

void UILevelText::awake() { Korbit::StaticBus<EventLevelLoadStart>::Subscribe(this, &UILevelText::StaticBus_LevelLoadStart); }

void UILevelText::onDestroy() {
    Korbit::StaticBus<EventLevelLoadStart>::Unsubscribe(this, &UILevelText::StaticBus_LevelLoadStart);
}

}  // namespace Game::RoomSort
