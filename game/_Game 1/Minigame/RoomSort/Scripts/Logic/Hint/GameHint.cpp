/*
 * Answers a hint event by picking a room and posting a highlight event that carries its board
 * wrapper. The tray tells which pieces are still unplaced, and the grid supplies the wrapper with
 * the same id. With nothing to show, no event is posted.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Hint/GameHint.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockMaster.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

namespace Game::RoomSort {

void GameHint::awake() { Korbit::StaticBus<EventLevelHint>::Subscribe(this, &GameHint::StaticBus_LevelHint); }

void GameHint::onDestroy() { Korbit::StaticBus<EventLevelHint>::Unsubscribe(this, &GameHint::StaticBus_LevelHint); }

Block* GameHint::ChooseRoom() const {
    LevelManager* manager = _levelManager.get();
    LevelBlock* tray = manager ? manager->block() : nullptr;
    LevelGrid* grid = manager ? manager->grid() : nullptr;
    if (!tray || !grid) return nullptr;
    // By room id, not by counting 1..N: stages may number their rooms past the piece count.
    Block* best = nullptr;
    // Has no meaning until best is set, which is why the comparison below tests best first.
    int bestId = 0;
    for (Block* piece : tray->blocks()) {
        if (!piece || !piece->master() || piece->IsSimulated()) continue;
        const int id = piece->master()->ID;
        Block* wrapper = grid->TryGetBlockByID(id);
        // A room without a wrapper is passed over and does not end the search. With unplaced ids
        // 7, 3 and 5, and no wrapper for 3, the choice goes from 7 to 5.
        if (!wrapper) continue;
        if (!best || id < bestId) {
            best = wrapper;
            bestId = id;
        }
    }
    return best;
}

void GameHint::StaticBus_LevelHint(EventLevelHint&) {
    if (Block* wrapper = ChooseRoom()) Korbit::StaticBus<EventBlockHighlight>::Post(EventBlockHighlight{{}, wrapper});
}

}  // namespace Game::RoomSort
