/*
 * Tests the stage model without an engine: coordinates, loading a stage text, the rooms built from
 * it, the empty copy used for occupancy, the bounds and the walls. Most tests build a small plan
 * as JSON with stageText, change a key or two, and pass it through loaded, which parses and then
 * prepares it. Parsing reads the stage's own keys; preparing derives the inside doors, the rooms
 * and the lookup maps from them. Small plans with a hole or two are enough to reach the edge
 * cases.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockCellHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMaster.h"

using Game::Direction;
using Game::LevelHelper;
using Game::RoomSort::BlockCellHelper;
using Game::RoomSort::BlockCellMaster;
using Game::RoomSort::Coordinate;
using Game::RoomSort::LevelMaster;

namespace Game::RoomSort {
// Lets a failed check print a coordinate readably. GoogleTest finds it by argument-dependent
// lookup, so it has to stay in the namespace of Coordinate.
void PrintTo(const Coordinate& c, std::ostream* os) { *os << c.ToString(); }
}  // namespace Game::RoomSort

namespace {

// A stage text from rows of room ids (-1 for holes), with a label for every room id.
nlohmann::json stageText(const std::vector<std::vector<int>>& rows) {
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json names = nlohmann::json::object();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        for (int j = 0; j < static_cast<int>(rows[i].size()); ++j) {
            // Cells are added row by row, so in a plan two columns wide the cell (1,0) has index
            // 2. Tests that edit a single cell rely on this.
            cells.push_back({{"Value", rows[i][j]}, {"I", i}, {"J", j}});
            if (rows[i][j] > 0) names[std::to_string(rows[i][j])] = {{"Name", "Room " + std::to_string(rows[i][j])}};
        }
    }
    // The width is taken from the first row, so the rows must be equally long and there must be at
    // least one.
    return {{"Row", rows.size()}, {"Column", rows.front().size()}, {"Cells", cells}, {"BlockNames", names}};
}

std::unique_ptr<LevelMaster> loaded(const nlohmann::json& text) {
    // Goes through text rather than handing over the JSON object, so the real parser is tested
    // too.
    auto level = LevelMaster::Parse(text.dump());
    level->Init();
    return level;
}

std::vector<Coordinate> coordsOf(const std::vector<BlockCellMaster*>& cells) {
    std::vector<Coordinate> out;
    for (const auto* c : cells) out.push_back(c->Coord());
    return out;
}

}  // namespace

TEST(Coordinate, NeighboursArithmeticEqualityAndText) {
    const Coordinate c{2, 3};
    EXPECT_EQ(c.Up(), (Coordinate{1, 3}));
    EXPECT_EQ(c.Down(), (Coordinate{3, 3}));
    EXPECT_EQ(c.Left(), (Coordinate{2, 2}));
    EXPECT_EQ(c.Right(), (Coordinate{2, 4}));
    // Nothing is clamped to a plan: 3 - 5 gives column -2.
    EXPECT_EQ((c + Coordinate{1, -5}), (Coordinate{3, -2}));
    EXPECT_EQ((c - Coordinate{2, 3}), (Coordinate{0, 0}));
    EXPECT_NE(c, (Coordinate{3, 2}));
    EXPECT_EQ((Coordinate{-1, 12}).ToString(), "(-1,12)");
}

TEST(Coordinate, HashKeepsTransposedPairsApart) {
    // The repeated pair collapses into one entry, while (0,1) and (1,0) stay two.
    std::unordered_set<Coordinate> set{{0, 1}, {1, 0}, {0, 1}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_NE(std::hash<Coordinate>{}({0, 1}), std::hash<Coordinate>{}({1, 0}));
}

TEST(StageLoad, AnOutsideDoorGivesTheFacingCellItsInsideDoor) {
    struct Case {
        Coordinate owner;
        const char* outside;
        Coordinate facing;
        // Points to the flag expected on the facing cell, so one loop can check all four
        // directions.
        bool BlockCellMaster::*inside;
    };
    const Case cases[] = {
        {{1, 0}, "DoorOutsideUp", {0, 0}, &BlockCellMaster::DoorInsideDown},
        {{0, 0}, "DoorOutsideDown", {1, 0}, &BlockCellMaster::DoorInsideUp},
        {{0, 0}, "DoorOutsideRight", {0, 1}, &BlockCellMaster::DoorInsideLeft},
        {{0, 1}, "DoorOutsideLeft", {0, 0}, &BlockCellMaster::DoorInsideRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outside);
        auto text = stageText({{1, 1}, {2, -1}});
        // Index in a plan two columns wide: the owner (1,0) becomes 0 + 1 * 2 = 2.
        text["Cells"][c.owner.J + c.owner.I * 2][c.outside] = true;
        auto level = loaded(text);
        const BlockCellMaster* facing = level->CellAt(c.facing.I, c.facing.J);
        EXPECT_TRUE(facing->*c.inside);
        int insideDoors = 0;
        // Counts the inside doors over the whole plan, so a door given to a wrong cell as well
        // would be noticed.
        for (const auto& cell : level->Cells)
            insideDoors += cell->DoorInsideUp + cell->DoorInsideDown + cell->DoorInsideLeft + cell->DoorInsideRight;
        EXPECT_EQ(insideDoors, 1);
    }
}

TEST(StageLoad, AnInsideDoorWrittenInTheFileIsKeptAndDoorsOnTheBorderAddNothing) {
    auto text = stageText({{1, 2}});
    text["Cells"][0]["DoorInsideDown"] = true;
    // These two doors lead out of the plan, where no cell can receive them. They stay on their own
    // cells and mark nothing else.
    text["Cells"][0]["DoorOutsideUp"] = true;
    text["Cells"][1]["DoorOutsideRight"] = true;
    auto level = loaded(text);
    EXPECT_TRUE(level->CellAt(0, 0)->DoorInsideDown);
    EXPECT_FALSE(level->CellAt(0, 0)->DoorInsideRight);
    EXPECT_FALSE(level->CellAt(0, 1)->DoorInsideLeft);
    EXPECT_TRUE(level->CellAt(0, 1)->DoorOutsideRight);
}

TEST(StageLoad, ADoorTowardAHoleStillMarksTheHole) {
    auto text = stageText({{1, -1}});
    text["Cells"][0]["DoorOutsideRight"] = true;
    auto level = loaded(text);
    EXPECT_TRUE(level->CellAt(0, 1)->DoorInsideLeft);
}

TEST(StageLoad, RoomsComeInOrderOfFirstAppearanceWithTheirCellsInGroupingOrder) {
    // Room 3 lies in two separate parts and still forms one room. Its cells are listed row by row,
    // not by distance or connection.
    auto level = loaded(stageText({{3, 3, 5}, {5, -1, 3}}));
    ASSERT_EQ(level->Blocks.size(), 2u);
    EXPECT_EQ(level->Blocks[0]->ID, 3);
    EXPECT_EQ(level->Blocks[1]->ID, 5);
    EXPECT_EQ(coordsOf(level->Blocks[0]->Cells), (std::vector<Coordinate>{{0, 0}, {0, 1}, {1, 2}}));
    EXPECT_EQ(coordsOf(level->Blocks[1]->Cells), (std::vector<Coordinate>{{0, 2}, {1, 0}}));
    EXPECT_EQ(level->BlockByID.at(5), level->Blocks[1].get());
    EXPECT_EQ(level->CellAt(1, 2)->Block, level->Blocks[0].get());
    // A hole belongs to no room.
    EXPECT_EQ(level->CellAt(1, 1)->Block, nullptr);
    ASSERT_NE(level->Blocks[0]->BlockName, nullptr);
    EXPECT_EQ(level->Blocks[0]->BlockName->Name, "Room 3");
    EXPECT_EQ(level->Blocks[0]->TryGetCellByCoord(1, 2), level->CellAt(1, 2));
    // (1,0) is in the plan but belongs to room 5, so room 3 does not find it.
    EXPECT_EQ(level->Blocks[0]->TryGetCellByCoord(1, 0), nullptr);
}

TEST(StageLoad, EveryCellHolesIncludedIsFoundByItsCoordinateAndNothingOutsideThePlan) {
    auto level = loaded(stageText({{1, -1}, {1, 2}}));
    EXPECT_EQ(level->CellByCoord.size(), 4u);
    EXPECT_EQ(level->TryGetCellByCoord(0, 1), level->CellAt(0, 1));
    EXPECT_EQ(level->TryGetCellByCoord(Coordinate{1, 1})->Value, 2);
    // One step past each of the four edges.
    for (Coordinate outside : {Coordinate{-1, 0}, Coordinate{0, -1}, Coordinate{2, 0}, Coordinate{0, 2}}) {
        SCOPED_TRACE(outside.ToString());
        EXPECT_EQ(level->CellAt(outside.I, outside.J), nullptr);
        EXPECT_EQ(level->TryGetCellByCoord(outside), nullptr);
        EXPECT_FALSE(LevelHelper::IsValid(*level, outside));
        EXPECT_FALSE(LevelHelper::IsValidCell(*level, outside.I, outside.J));
    }
    EXPECT_TRUE(LevelHelper::IsValidCell(*level, 0, 1));
    // The hole at (0,1) is inside the plan, so IsValidCell accepts it, while IsValid also wants a
    // cell that is not a hole.
    EXPECT_FALSE(LevelHelper::IsValid(*level, 0, 1));
    EXPECT_TRUE(LevelHelper::IsValid(*level, 1, 1));
}

TEST(StageLoad, ARoomWithoutALabelHasNoLabelRecord) {
    auto text = stageText({{1, 2}});
    // Only the label goes; the cell with room 2 stays, so the room is still built.
    text["BlockNames"].erase("2");
    auto level = loaded(text);
    EXPECT_EQ(level->BlockByID.at(2)->BlockName, nullptr);
    EXPECT_EQ(level->TryGetBlockNameConfig(2), nullptr);
}

// Both maps can be emptied without losing the rooms, which are held in Blocks. A room's own Clean
// works the same way and keeps its cell list.
TEST(StageLoad, CleanEmptiesTheMapsButKeepsTheRooms) {
    auto level = loaded(stageText({{1, 2}}));
    level->Clean();
    EXPECT_TRUE(level->CellByCoord.empty());
    EXPECT_TRUE(level->BlockByID.empty());
    EXPECT_EQ(level->Blocks.size(), 2u);
    level->Blocks[0]->Clean();
    EXPECT_TRUE(level->Blocks[0]->CellByCoord.empty());
    EXPECT_EQ(level->Blocks[0]->Cells.size(), 1u);
}

TEST(StageLoad, TryGetBlockAppendsAMissingRoom) {
    LevelMaster level;
    auto& room = level.TryGetBlock(7);
    EXPECT_EQ(room.ID, 7);
    // The second call must return the room made by the first, not add another with the same id.
    EXPECT_EQ(&level.TryGetBlock(7), &room);
    EXPECT_EQ(level.Blocks.size(), 1u);
}

TEST(StageText, LabelsReadTheirPlacementAndCentreDefaultsToTrue) {
    auto text = stageText({{1, 2}});
    // Replaces the whole label of room 2, while room 1 keeps one with only a name and so shows the
    // default.
    text["BlockNames"]["2"] = {{"Name", "Bed Room"}, {"Center", false}, {"Coord1", {{"I", 0}, {"J", 1}}}, {"Coord2", {{"I", 1}, {"J", 1}}}};
    auto level = loaded(text);
    const auto* centred = level->TryGetBlockNameConfig(1);
    ASSERT_NE(centred, nullptr);
    EXPECT_TRUE(centred->Center);
    const auto* placed = level->TryGetBlockNameConfig(2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Name, "Bed Room");
    EXPECT_FALSE(placed->Center);
    EXPECT_EQ(placed->Coord1, (Coordinate{0, 1}));
    EXPECT_EQ(placed->Coord2, (Coordinate{1, 1}));
}

TEST(StageText, TextThatIsNotAStageThrows) {
    auto wrongCount = stageText({{1, 2}});
    // The text holds two cells, but one row of three columns needs three.
    wrongCount["Column"] = 3;
    auto badKey = stageText({{1, 2}});
    // The keys of BlockNames are room ids, so one that is not a number is refused.
    badKey["BlockNames"]["kitchen"] = {{"Name", "Kitchen"}};
    auto negative = stageText({{1}});
    negative["Row"] = -1;
    // The cell list is emptied as well, so no cells contradict the count by being there.
    negative["Cells"] = nlohmann::json::array();
    const std::string texts[] = {"{\"Row\": 1,", "[1, 2]", wrongCount.dump(), badKey.dump(), negative.dump()};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(LevelMaster::Parse(text), std::exception);
    }
}

// Derived keys written into a file would otherwise become pieces apart from the stage's cells.
TEST(StageText, DerivedKeysInTheFileAreRebuiltNotRead) {
    auto text = stageText({{1, 2}});
    // Room 9 has no cell in the plan. If any of these keys were read, it would show up beside
    // rooms 1 and 2 or in place of one.
    text["Blocks"] = nlohmann::json::array({{{"ID", 9}, {"Cells", nlohmann::json::array()}}});
    text["BlockByID"] = {{"9", {{"ID", 9}}}};
    text["Cells"][0]["Block"] = {{"ID", 9}};
    auto level = loaded(text);
    ASSERT_EQ(level->Blocks.size(), 2u);
    EXPECT_EQ(level->Blocks[0]->ID, 1);
    EXPECT_EQ(level->CellAt(0, 0)->Block, level->Blocks[0].get());
}

// Rooms point back at their cells, so the text form holds only the stage's own keys.
TEST(StageText, ThePreparedStageWritesTextThatReadsBackTheSame) {
    auto text = stageText({{3, 3, 5}, {5, -1, 3}});
    // The door leads from (0,0) down to (1,0), so the cell below must have its upper inside door
    // after the second load too.
    text["Cells"][0]["DoorOutsideDown"] = true;
    auto level = loaded(text);
    auto again = loaded(nlohmann::json::parse(level->ToString()));
    // Comparing the two texts covers every key that is written, without listing them.
    EXPECT_EQ(again->ToString(), level->ToString());
    EXPECT_TRUE(again->CellAt(1, 0)->DoorInsideUp);
    EXPECT_EQ(again->Blocks.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(level->ToString()).at("BlockNames").at("5").at("Name"), "Room 5");
}

TEST(OccupancyCopy, RoomCellsAreEmptyHolesStayAndTheCopyIsPrepared) {
    auto text = stageText({{3, -1, 5}, {3, 5, -1}});
    text["Cells"][0]["DoorOutsideRight"] = true;
    auto level = loaded(text);
    auto copy = level->CloneEmpty();
    ASSERT_EQ(copy->Cells.size(), level->Cells.size());
    EXPECT_EQ(copy->Row, 2);
    EXPECT_EQ(copy->Column, 3);
    for (std::size_t k = 0; k < copy->Cells.size(); ++k) {
        // Room ids become 0 and holes stay -1, so the copy has the same shape as the stage with
        // nothing placed on it.
        EXPECT_EQ(copy->Cells[k]->Value, level->Cells[k]->Value == -1 ? -1 : 0);
        EXPECT_EQ(copy->Cells[k]->Coord(), level->Cells[k]->Coord());
        // The cells are new objects, so filling the copy leaves the stage as it was.
        EXPECT_NE(copy->Cells[k].get(), level->Cells[k].get());
    }
    EXPECT_TRUE(copy->CellAt(0, 0)->DoorOutsideRight);
    EXPECT_TRUE(copy->BlockNames.empty());
    // The four emptied cells share the value 0 and are therefore grouped as one room with id 0.
    // The two holes are in no room.
    ASSERT_EQ(copy->Blocks.size(), 1u);
    EXPECT_EQ(copy->Blocks[0]->ID, 0);
    EXPECT_EQ(copy->Blocks[0]->Cells.size(), 4u);
    EXPECT_EQ(copy->CellAt(1, 1)->Block, copy->Blocks[0].get());
    EXPECT_EQ(copy->TryGetCellByCoord(0, 1)->Value, -1);
}

TEST(OccupancyCopy, SimulateCopiesValueAndDoorsAndUnsimulateEmpties) {
    auto level = loaded(stageText({{4, 4}}));
    auto copy = level->CloneEmpty();
    BlockCellMaster piece;
    piece.Value = 4;
    piece.DoorOutsideLeft = true;
    piece.DoorInsideDown = true;
    // Set on the piece to show that Simulate does not carry this mark over to the slot.
    piece.IsInValid = true;
    BlockCellMaster* slot = copy->CellAt(0, 1);
    slot->Simulate(piece);
    EXPECT_EQ(slot->Value, 4);
    EXPECT_TRUE(slot->DoorOutsideLeft);
    EXPECT_TRUE(slot->DoorInsideDown);
    EXPECT_FALSE(slot->IsInValid);
    // The slot takes the value and the doors but keeps its own place. The piece here was never
    // given one.
    EXPECT_EQ(slot->Coord(), (Coordinate{0, 1}));
    EXPECT_TRUE(BlockCellHelper::IsValid(slot));
    EXPECT_FALSE(BlockCellHelper::IsEmpty(slot));
    // Empties the slot again, doors included, so nothing of the piece stays behind on the board.
    slot->Unsimulate();
    EXPECT_EQ(slot->Value, 0);
    EXPECT_FALSE(slot->DoorOutsideLeft || slot->DoorInsideDown);
    EXPECT_TRUE(BlockCellHelper::IsEmpty(slot));
    EXPECT_TRUE(BlockCellHelper::IsAvaiable(slot));
    // A null cell is neither valid nor empty, so a coordinate lookup that found nothing can be
    // passed straight in.
    EXPECT_FALSE(BlockCellHelper::IsValid(nullptr));
    EXPECT_FALSE(BlockCellHelper::IsEmpty(nullptr));
}

TEST(Cell, CloneKeepsEverythingButTheInvalidMark) {
    auto level = loaded(stageText({{2}}));
    BlockCellMaster* cell = level->CellAt(0, 0);
    cell->DoorOutsideUp = true;
    cell->DoorInsideRight = true;
    cell->IsInValid = true;
    auto clone = cell->Clone();
    EXPECT_EQ(clone->Value, 2);
    EXPECT_TRUE(clone->DoorOutsideUp);
    EXPECT_TRUE(clone->DoorInsideRight);
    EXPECT_FALSE(clone->IsInValid);
    // The clone points to the same room as the original; the room itself is not copied.
    EXPECT_EQ(clone->Block, cell->Block);
}

TEST(Bounds, ThreeByFourPlanAtTheOrigin) {
    auto level = loaded(stageText({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}));
    // Four columns of 1.1 make a width of 4.4 and three rows a height of 3.3. The middle lies at
    // (0.55, -0.55), so the plan is not centred on the given origin.
    const auto plain = level->GetBounds(1.1f, 0.0f, {0, 0});
    EXPECT_NEAR(plain.min().x, -1.65f, 1e-5f);
    EXPECT_NEAR(plain.min().y, -2.2f, 1e-5f);
    EXPECT_NEAR(plain.max().x, 2.75f, 1e-5f);
    EXPECT_NEAR(plain.max().y, 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(plain.center.z, 0.0f);
    // The expansion is added once to the whole size and not on each side: 4.4 + 1.2 = 5.6 and 3.3
    // + 1.2 = 4.5. The middle stays where it was.
    const auto grown = level->GetBounds(1.1f, 1.2f, {0, 0});
    EXPECT_NEAR(grown.size().x, 5.6f, 1e-5f);
    EXPECT_NEAR(grown.size().y, 4.5f, 1e-5f);
    EXPECT_NEAR(grown.size().z, 1.2f, 1e-5f);
    EXPECT_NEAR(grown.center.x, plain.center.x, 1e-5f);
    // Another origin only shifts the box: -1.65 + 10 = 8.35 and 1.1 - 4 = -2.9.
    const auto moved = level->GetBounds(1.1f, 0.0f, {10, -4});
    EXPECT_NEAR(moved.min().x, 8.35f, 1e-4f);
    EXPECT_NEAR(moved.max().y, -2.9f, 1e-4f);
}

TEST(Walls, RoomWallsFaceOtherRoomsHolesAndTheBorder) {
    // 1 1 2
    // 1 . 2
    auto level = loaded(stageText({{1, 1, 2}, {1, -1, 2}}));
    const auto& room1 = *level->BlockByID.at(1);
    using V = std::vector<Direction>;
    // The lists are compared in order, so the directions must come as left, right, up, down.
    EXPECT_EQ(BlockCellHelper::GetBlockCornor(*level, room1, *level->CellAt(0, 0)), (V{Direction::Left, Direction::Up}));
    // To the right lies room 2, above is the border and below is the hole, so three sides are
    // walls. Left is the same room and gets none.
    EXPECT_EQ(BlockCellHelper::GetBlockCornor(*level, room1, *level->CellAt(0, 1)), (V{Direction::Right, Direction::Up, Direction::Down}));
    EXPECT_EQ(BlockCellHelper::GetBlockCornor(*level, room1, *level->CellAt(1, 0)), (V{Direction::Left, Direction::Right, Direction::Down}));
    // This check does not look at rooms, only at holes and the border. The same cell therefore
    // loses its wall towards room 2.
    EXPECT_EQ(LevelHelper::GetCornor(*level, 0, 1), (V{Direction::Up, Direction::Down}));
    EXPECT_EQ(LevelHelper::GetCornor(*level, 1, 2), (V{Direction::Left, Direction::Right, Direction::Down}));
    EXPECT_EQ(LevelHelper::GetCornor(*level, 0, 0), (V{Direction::Left, Direction::Up}));
}

// The numbers are checked at two places in each enum, so a value inserted between them would shift
// the later one and fail here.
TEST(Enums, KeepTheirValues) {
    EXPECT_EQ(static_cast<int>(Direction::Up), 0);
    EXPECT_EQ(static_cast<int>(Direction::Right), 3);
    EXPECT_EQ(static_cast<int>(Game::BlockCornor::Center), 4);
    EXPECT_EQ(static_cast<int>(Game::BlockCornor::BottomRight), 8);
}
