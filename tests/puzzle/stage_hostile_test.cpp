// Stage texts from outside: numbers that do not fit and sizes that would run away.

#include <gtest/gtest.h>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"
#include "engine/core/log.h"

namespace {
using Game::RoomSort::LevelMaster;

TEST(StageNumbers, ACellNumberOutsideAnIntReadsAsZeroWithALogLine) {
    engine::Log::Capture log;
    auto level = LevelMaster::Parse(R"({"Row":1,"Column":2,"Cells":[{"Value":1,"I":2e99,"J":0},{"Value":-1e300,"I":0,"J":1}]})");
    ASSERT_EQ(level->Cells.size(), 2u);
    EXPECT_EQ(level->Cells[0]->I, 0);
    EXPECT_EQ(level->Cells[1]->Value, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"I\" holds 2e+99"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Value\" holds"), 1);
}

TEST(StageNumbers, APlanSizeBeyondTheLimitIsRejectedBeforeAnyLoop) {
    const char* texts[] = {R"({"Row":2000000000})", R"({"Column":2000000000})", R"({"Row":1001,"Column":0})",
                           R"({"Row":2e99,"Column":1,"Cells":[{}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::unique_ptr<LevelMaster> level;
        try {
            level = LevelMaster::Parse(text);
        } catch (const std::invalid_argument&) {
            continue;
        }
        // A size that did not fit reads as 0: an empty plan.
        level->Init();
        EXPECT_EQ(level->Row, 0);
    }
}

}  // namespace
