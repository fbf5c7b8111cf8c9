/*
 * Passes the label to UILevelText at start, if one is set.
 */
#include "_Scripts/UI/TextRoomSortLevel.h"

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelText.h"

void TextRoomSortLevel::start() {
    if (auto* label = text.get()) Game::RoomSort::UILevelText::WriteLevel(*label);
}
