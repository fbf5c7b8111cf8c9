/*
 * Plays made-up levels from load to completion and checks the events posted, the stored level
 * index and the objects left in the scene. A test writes its level list with Levels, opens the
 * scene with Open, then moves time on with step or seconds. The list of posted events keeps
 * growing, so tests clear it before the phase they want to compare. Stages slide from one to the
 * next inside a level, and the index moves when a level ends or a request event is posted. The
 * last test swaps in a new engine and plays the shipped levels.
 */
#include <gtest/gtest.h>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelSimulation.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStageComplete.h"
#include "roomsort_fixture.h"
#include "scenes/roomsort_autoplay.h"

using namespace roomsort_test;

namespace {

// Two one-cell rooms side by side, the first opening into the second.
const std::string kPair = StageText({{{1, "R"}, {2, ""}}});
// Three rooms on two rows: the tallest stage of a level.
const std::string kTall = StageText({{{1, ""}, {2, "D"}}, {{3, ""}, {2, ""}}});
// A single room without doors, so one placed piece completes the stage.
const std::string kOne = StageText({{{1, ""}}});

class LevelFlowTest : public RoomSortTest {};

// The name list passed to Names holds the events left out of the comparison. Stage() counts from 0
// while the object's name counts from 1, so stage 0 is "Stage-1". The level opens on the one-row
// kPair, yet the target stage has 2 rows, which come from kTall.
TEST_F(LevelFlowTest, LoadPostsItsEventsInOrderAndNamesTheStageRoot) {
    Levels({{kPair, kTall}});
    Open();
    EXPECT_EQ(Names(posted, {"BlockUpdatePosition"}),
              (std::vector<std::string>{"CameraFitBounds", "LoadStart", "CameraFitBounds", "StageCreated", "StageFitView", "ReadyToPlay",
                                        "LoadEnd"}));
    ASSERT_NE(manager().goStage(), nullptr);
    EXPECT_EQ(manager().goStage()->name(), "Stage-1");
    EXPECT_EQ(LevelManager::Stage(), 0);
    EXPECT_EQ(tray().blocks().size(), 2u);
    EXPECT_EQ(piece(2).gameObject()->name(), "Block-2");
    // The pre-layout frames the tallest stage.
    EXPECT_EQ(manager().simulation()->targetStage()->Row, 2);
}

// Runs a level of two stages to its end in timed phases: 1.8 s after a stage is solved the slide
// has begun, and 1.1 s later it is over. The waits have to fall on the right side of those
// moments, so a change to the overlay or slide time needs new waits here.
TEST_F(LevelFlowTest, ATwoStageLevelSlidesTheNextStageInAndCompletesWithTheIndexRaised) {
    Levels({{kPair, kTall}, {kOne}});
    Open();
    // The orthographic size is half the view height, so twice the size times the aspect gives the
    // width. It is read before the next stage refits the camera.
    const float width = 2 * camera().orthographicSize() * camera().aspect();
    const engine::Vec3 cameraAt = manager().CameraPosition();
    float createdAt = 0, widthAfter = 0;
    // Position and width are read inside the handler because the stage starts to slide afterwards.
    // The camera has already been refitted by then, as CameraFitBounds is posted before
    // StageCreated.
    auto token = Korbit::StaticBus<Game::EventLevelStageCreated>::Subscribe([&](Game::EventLevelStageCreated&) {
        createdAt = manager().goStage()->transform()->position().x;
        widthAfter = 2 * camera().orthographicSize() * camera().aspect();
    });
    posted.clear();
    // The last piece posts StageComplete before its own DropOnGrid, so the stage already counts as
    // complete when that drop is announced.
    SolveStage();
    EXPECT_EQ(Names(posted, {"DoorMatch", "DoorMatchAll", "TouchOnBlock", "TouchUp", "OutsideGrid", "DoorNotMatch"}),
              (std::vector<std::string>{"BlockSimulated", "DropOnGrid", "BlockSimulated", "StageComplete", "DropOnGrid"}));
    posted.clear();
    seconds(1.8f);
    // The overlay ended: the second stage is built one camera width right of the camera.
    ASSERT_TRUE(manager().goPrevStage());
    EXPECT_EQ(manager().goStage()->name(), "Stage-2");
    EXPECT_NEAR(createdAt, cameraAt.x + width, 1e-3f);
    EXPECT_EQ(Names(posted, {"BlockUpdatePosition"}),
              (std::vector<std::string>{"StageNext", "CameraFitBounds", "StageCreated", "StageTransition"}));
    posted.clear();
    seconds(1.1f);
    EXPECT_FALSE(manager().goPrevStage());
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"StageFitView", "ReadyToPlay"}));
    // It lands where the camera looks, shifted by the change of camera width.
    EXPECT_NEAR(manager().goStage()->transform()->position().x, cameraAt.x + width - widthAfter, 1e-3f);
    // The handler holds references to locals of this test, so it must be gone before they are.
    Korbit::StaticBus<Game::EventLevelStageCreated>::Unsubscribe(token);
    SolveStage();
    posted.clear();
    seconds(1.8f);
    // After the last stage StageNext leads to LevelComplete and no further stage is created.
    EXPECT_EQ(Names(posted), (std::vector<std::string>{"StageNext", "LevelComplete"}));
    EXPECT_EQ(index(), 1);
    // Saved at once: a restart reads the raised index.
    restart();
    EXPECT_EQ(Game::DataRoomSort::index().value(), 1);
}

// Completing a level has already raised the index, so Next keeps it and WinReplay goes back by
// one. Play leaves the stored index alone and wraps it only to choose the level: with two levels,
// 2 plays level 0 and -1 plays level 1. Replay from -3 stores 0.
TEST_F(LevelFlowTest, NextTryAgainAndReplayMoveTheIndexAndWrap) {
    Levels({{kOne}, {kPair}});
    struct Case {
        int start;
        std::function<void()> request;
        int index;
        // Tells which level was loaded: 1 room is kOne, 2 rooms are kPair.
        int rooms;
    };
    const std::vector<Case> cases = {
        {0, [] { Korbit::StaticBus<Game::EventLevelNext>::Post(); }, 0, 1},
        {1, [] { Korbit::StaticBus<Game::EventLevelWinReplay>::Post(); }, 0, 1},
        {1, [] { Korbit::StaticBus<Game::EventLevelReplay>::Post(); }, 1, 2},
        {-3, [] { Korbit::StaticBus<Game::EventLevelReplay>::Post(); }, 0, 1},
        {2, [] { Korbit::StaticBus<Game::EventLevelPlay>::Post(); }, 2, 1},
        {-1, [] { Korbit::StaticBus<Game::EventLevelPlay>::Post(); }, -1, 2},
    };
    for (const auto& c : cases) {
        Open(c.start);
        c.request();
        step();
        EXPECT_EQ(index(), c.index) << c.start;
        EXPECT_EQ(tray().blocks().size(), static_cast<std::size_t>(c.rooms)) << c.start;
    }
}

// Adding 1 to INT_MAX or taking 1 from INT_MIN is undefined for a signed int, so the index has to
// be brought into range before it is moved.
TEST_F(LevelFlowTest, RaisingOrLoweringTheIndexAtTheEdgesDoesNotOverflow) {
    Levels({{kOne}, {kOne}, {kOne}});
    Open(INT_MAX);
    Korbit::StaticBus<Game::EventLevelSkip>::Post();
    // INT_MAX is level 1 of 3 (INT_MAX % 3 == 1); the next is level 2.
    EXPECT_EQ(index(), 2);
    Open(INT_MIN);
    // Only the range is checked, so which level the lowest index leads to is left open.
    Korbit::StaticBus<Game::EventLevelWinReplay>::Post();
    EXPECT_GE(index(), -1);
    EXPECT_LE(index(), 2);
}

TEST_F(LevelFlowTest, ABadLevelIsLoggedAndSkippedAndNothingPlayableRestoresTheIndex) {
    // The cell has value 4 but BlockNames has no entry for it.
    const std::string noLabel = R"({"Row":1,"Column":1,"Cells":[{"Value":4,"I":0,"J":0}],"BlockNames":{}})";
    // The cells are listed with J 1 before J 0, so their order does not match their coordinates.
    const std::string misplaced = R"({"Row":1,"Column":2,"Cells":[{"Value":1,"I":0,"J":1},{"Value":1,"I":0,"J":0}],"BlockNames":{"1":{"Name":"A"}}})";
    const std::vector<std::string> bad = {
        "not json",
        noLabel,
        misplaced,
        R"({"Row":0,"Column":0,"Cells":[],"BlockNames":{}})",
        R"({"Row":33,"Column":1,"Cells":[],"BlockNames":{}})",
        R"({"Row":1,"Column":1,"Cells":[{"Value":0,"I":0,"J":0}],"BlockNames":{}})",
        R"({"Row":1,"Column":1,"Cells":[{"Value":-1,"I":0,"J":0}],"BlockNames":{}})",
        R"({"Row":1,"Column":1,"Cells":[{"Value":1,"I":0,"J":0,"IsInValid":true}],"BlockNames":{"1":{"Name":"A"}}})",
    };
    for (const auto& text : bad) {
        // The bad text is the second stage behind a good one, so a single bad stage rules out its
        // whole level. Play moves on to kPair, hence index 1 and two rooms.
        Levels({{kOne, text}, {kPair}});
        engine::Log::Capture log;
        Open(0);
        EXPECT_EQ(log.count(engine::LogLevel::Error, "level 0 skipped"), 1) << text;
        EXPECT_EQ(index(), 1) << text;
        EXPECT_EQ(tray().blocks().size(), 2u) << text;
    }
    Levels({{"not json"}, {noLabel}});
    engine::Log::Capture log;
    // Neither level can be played, so the index goes back to the 5 it started from instead of
    // staying where the search ended.
    Open(5);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no level can be played"), 1);
    EXPECT_EQ(index(), 5);
    EXPECT_FALSE(manager().goStage());
}

TEST_F(LevelFlowTest, AnEmptyLevelListLogsOnceAndLeavesTheSceneEmpty) {
    Write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", R"({"Levels":[]})");
    engine::Log::Capture log;
    Open(0);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no level can be played"), 1);
    EXPECT_FALSE(manager().goStage());
}

TEST_F(LevelFlowTest, ACellSizeNotAboveZeroPlaysWithTheDefault) {
    // The second argument adds raw JSON fields to the asset, which is why it begins with a comma.
    Levels({{kOne}}, R"(,"_cellSize":-2)");
    engine::Log::Capture log;
    Open();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "not above 0"), 1);
    EXPECT_FLOAT_EQ(Game::FactoryRoomSort::cellSize(), 1.1f);
}

TEST_F(LevelFlowTest, ReplayDuringTheOverlayOrTheSlideRestartsTheLevelWithoutSkipping) {
    Levels({{kPair, kTall}});
    // The first wait ends during the overlay, the second during the slide.
    for (float wait : {0.5f, 2.2f}) {
        Open();
        SolveStage();
        seconds(wait);
        Korbit::StaticBus<Game::EventLevelReplay>::Post();
        posted.clear();
        // Long enough for the overlay and slide of the abandoned run to have finished, so a
        // leftover timer would show up as StageNext or LevelComplete.
        seconds(4);
        EXPECT_EQ(index(), 0) << wait;
        EXPECT_EQ(LevelManager::Stage(), 0) << wait;
        EXPECT_EQ(manager().goStage()->name(), "Stage-1") << wait;
        EXPECT_FALSE(manager().goPrevStage()) << wait;
        EXPECT_TRUE(std::find_if(posted.begin(), posted.end(), [](const Posted& p) { return p.name == "StageNext" || p.name == "LevelComplete"; }) ==
                    posted.end())
            << wait;
        for (Block* b : tray().blocks()) EXPECT_FALSE(b->IsSimulated());
    }
}

// With a room of kPair still unplaced, a StageNext posted by hand must move neither the stage nor
// the index.
TEST_F(LevelFlowTest, StageNextIsIgnoredUntilEveryPieceIsPlaced) {
    Levels({{kPair, kTall}});
    Open();
    Solve(2);
    Korbit::StaticBus<EventLevelStageNext>::Post();
    EXPECT_EQ(LevelManager::Stage(), 0);
    EXPECT_EQ(index(), 0);
}

TEST_F(LevelFlowTest, TwoSameShapedRoomsSwappedCompleteTheStage) {
    // Rooms 1 and 2 are one cell each with no doors: either fits the other's place.
    Levels({{StageText({{{1, ""}, {2, ""}}})}});
    Open();
    // Each piece goes to the other's place, so completion depends on shape and doors, not on the
    // room's number.
    Drag(piece(1).transform()->position(), wrapper(2).transform()->position() + engine::Vec3{0, 0, 0});
    Drag(piece(2).transform()->position(), wrapper(1).transform()->position());
    EXPECT_TRUE(piece(1).IsSimulated());
    EXPECT_TRUE(piece(2).IsSimulated());
    EXPECT_NE(std::find_if(posted.begin(), posted.end(), [](const Posted& p) { return p.name == "StageComplete"; }), posted.end());
}

TEST_F(LevelFlowTest, ThePlayThroughSolvesTheShippedLevelsByInjectedInput) {
    // The old engine is destroyed before the new one is built, so the two never exist together.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(config());
    scenes::registerRoomSortTemplates();
    engine().scenes().add(std::string(scenes::kRoomSortScene), scenes::buildRoomSortScene);
    engine().scenes().loadScene(std::string(scenes::kRoomSortScene));
    std::vector<std::string> lines;
    auto* autoplay = engine::GameObject::create("Autoplay")->addComponent<scenes::RoomSortAutoplay>();
    autoplay->levels = scenes::roomSortLevelCount();
    autoplay->report = [&lines](const std::string& line) { lines.push_back(line); };
    // The limit of 7200 frames makes a stuck run fail at the check below instead of looping
    // forever.
    for (int frame = 0; frame < 60 * 120 && !autoplay->done(); ++frame) step();
    ASSERT_TRUE(autoplay->done());
    EXPECT_EQ(autoplay->levelsDone(), scenes::roomSortLevelCount());
    // The index rises by one for each level from 0 and is stored unwrapped, so it ends equal to
    // the level count.
    EXPECT_EQ(Game::DataRoomSort::index().value(), scenes::roomSortLevelCount());
    EXPECT_EQ(lines.back(), "done");
    EXPECT_EQ(lines.front(), "stage 1/2 of level index 0");
}

}  // namespace
