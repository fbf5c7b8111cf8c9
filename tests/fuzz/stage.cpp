// A puzzle stage text, read and prepared as the level flow does.

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    std::unique_ptr<Game::RoomSort::LevelMaster> level;
    try {
        level = Game::RoomSort::LevelMaster::Parse(fuzz_support::text(data, size));
    } catch (const std::exception&) {
        return 0;  // not a stage: the caller reports it
    }
    level->Init();
    (void)level->ToString();
    auto copy = level->CloneEmpty();
    (void)level->GetBounds(1.1f, 1.2f, {0.0f, 0.0f});
    for (int i = -1; i <= level->Row; ++i)
        for (int j = -1; j <= level->Column && j < 4; ++j) (void)copy->CellAt(i, j);
    return 0;
}
