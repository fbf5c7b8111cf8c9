/*
 * Decides when the swipe hint starts and ends, and leaves showing it to whoever hears the swipe
 * events. A finished load posts the start with two world positions; the first simulated block
 * stores the tutorial as done and posts the end. Both handlers ask Applies first.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Tutorial/Tutorial.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventTutorial.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game {

// Index 0 with the flag unset gives true; index 0 with the flag set, or index 3, gives false.
bool Tutorial::Applies() { return DataRoomSort::index().value() == 0 && !DataRoomSort::tutorial().value(); }

void Tutorial::awake() {
    Korbit::StaticBus<EventLevelLoadEnd>::Subscribe(this, &Tutorial::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<RoomSort::EventBlockSimulated>::Subscribe(this, &Tutorial::StaticBus_BlockSimulated);
}

void Tutorial::onDestroy() {
    Korbit::StaticBus<EventLevelLoadEnd>::Unsubscribe(this, &Tutorial::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<RoomSort::EventBlockSimulated>::Unsubscribe(this, &Tutorial::StaticBus_BlockSimulated);
}

void Tutorial::StaticBus_LevelLoadEnd(EventLevelLoadEnd&) {
    if (!Applies()) return;
    RoomSort::LevelManager* manager = _levelManager.get();
    RoomSort::LevelGrid* grid = manager ? manager->grid() : nullptr;
    RoomSort::LevelBlock* tray = manager ? manager->block() : nullptr;
    // The same id is looked up twice: the grid's block is the swipe's end, the tray's its start.
    RoomSort::Block* wrapper = grid ? grid->TryGetBlockByID(2) : nullptr;
    RoomSort::Block* piece = tray ? tray->TryGetBlockByID(2) : nullptr;
    // A stage without room 2 shows no swipe.
    if (!wrapper || !piece) return;
    // Positions are read once here, so the swipe does not follow a piece that moves later.
    Korbit::StaticBus<EventTutorialSwipeStart>::Post(
        EventTutorialSwipeStart{{}, piece->transform()->position(), wrapper->transform()->position(), _swipeDuration});
}

void Tutorial::StaticBus_BlockSimulated(RoomSort::EventBlockSimulated&) {
    if (!Applies()) return;
    // From here on Applies is false, so later placements return early and the end is posted once.
    // Any block counts, not only room 2.
    DataRoomSort::tutorial().setValue(true);
    // Saved at once, like the level index.
    DataRoomSort::Save();
    Korbit::StaticBus<EventTutorialSwipeEnd>::Post();
}

}  // namespace Game
