/*
 * Drives the opened cleaning scene through its camera, grid system, item and level-list calls, and
 * compares the resulting state with exact numbers. A level record has to be written before the
 * scene opens on it. Most cases use a record without garbage and with one tile, which starts in
 * the decoration phase, so the box can be tapped at once. In the grid cases a picked item becomes
 * the grid system's current object; the tile and placement calls then work on that shared state
 * until the item is let go.
 */
#include <gtest/gtest.h>

#include "clean/clean_fixture.h"
#include "_Scripts/CleanerGameplay/CleanerCamera.h"
#include "engine/tilemap/tilemap.h"

namespace clean_test {
namespace {

using engine::Vec3Int;

TEST_F(CleanTest, TheCameraStartsAtItsSizeAndZoomsToEachPhase) {
    // Two tiles keep the paint phase in this run, so the zoom can be measured there and again
    // after it.
    writeLevel(60, {{"garbages", -1}});
    openLevel(60, 0.02f);
    engine::Camera& camera = *engine::Camera::main();
    // The fixture's 1080 by 1920 screen gives 1080 / 1920 = 0.5625.
    ASSERT_NEAR(camera.aspect(), 0.5625f, 1e-4f);
    EXPECT_NEAR(camera.orthographicSize(), 16, 1e-3f);
    removeOldFurniture();
    ASSERT_EQ(phase(), 2);
    runFor(0.75f);
    EXPECT_NEAR(camera.orthographicSize(), 14.667f, 1e-3f);
    paintAndTile();
    runFor(0.8f);
    EXPECT_NEAR(camera.orthographicSize(), 11.733f, 1e-3f);
    const Vec3 at = camera.transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, -10);
}

TEST_F(CleanTest, SortingOverNoCoveredMarkerLeavesTheOrder) {
    writeLevel(60, {{"garbages", -1}, {"tiles", {0}}});
    openLevel(60);
    openBox();
    CleanerItem& chair = *takeItem();
    chair.ItemRenderer().setSortingOrder(777);
    // With no covered markers there is nothing to derive an order from, so both sorting calls must
    // keep 777 instead of falling back to their base of 300 or 100.
    chair.placePosition.clear();
    chair.SortingLayer(300);
    chair.SortingLayerWall(100);
    EXPECT_EQ(order(chair), 777);
}

TEST_F(CleanTest, TheGridSystemsTileOperationsReadAndFillTheMaps) {
    writeLevel(60, {{"garbages", -1}, {"tiles", {0}}});
    openLevel(60);
    RoomGridSystem& grids = *RoomGridSystem::instance();
    engine::Tilemap& temp = *grids.floorTemp;
    auto white = std::make_shared<engine::Tile>();
    auto green = std::make_shared<engine::Tile>();
    RoomGridSystem::tileBases()[Zet::TileType::White] = white;
    RoomGridSystem::SetTilesBlock({{1, 1, 0}, {2, 2, 1}}, Zet::TileType::White, temp);
    // A block at (1, 1) of size 2 by 2 covers x 1 to 2 and y 1 to 2. The expected list also fixes
    // the scan order: y runs fastest, then x.
    EXPECT_EQ(RoomGridSystem::FindTilePositions(temp), (std::vector<Vec3Int>{{1, 1, 0}, {1, 2, 0}, {2, 1, 0}, {2, 2, 0}}));
    const auto block = RoomGridSystem::GetTilesBlock({{1, 1, 0}, {2, 2, 1}}, temp);
    EXPECT_EQ(std::count(block.begin(), block.end(), white), 4);

    // The picked item's temporary map: its tile cells, the size test and the colour.
    openBox();
    CleanerItem& chair = *takeItem();
    hub().PickObject(&chair);
    ASSERT_EQ(grids.tilePos.size(), 4u);
    // A cell passes when it has a tile in the temporary map and is not listed in objectBound. (2,
    // 2) passes until it is listed as occupied, and (5, 5) fails because the block never reached
    // it.
    EXPECT_TRUE(grids.CheckSize({{2, 2, 0}, {1, 1, 1}}));
    grids.objectBound = {{2, 2, 0}};
    EXPECT_FALSE(grids.CheckSize({{2, 2, 0}, {1, 1, 1}}));
    EXPECT_FALSE(grids.CheckSize({{5, 5, 0}, {1, 1, 1}}));
    grids.tiles = {green};
    grids.SetTileColor(0);
    EXPECT_EQ(temp.getTile({1, 2, 0}), green);
    // The index goes into tiles, which holds one entry here, so 1 is already out of range.
    EXPECT_THROW(grids.SetTileColor(1), std::out_of_range);
    // An empty type clears the block.
    RoomGridSystem::SetTilesBlock({{1, 1, 0}, {2, 2, 1}}, Zet::TileType::Empty, temp);
    EXPECT_TRUE(RoomGridSystem::FindTilePositions(temp).empty());
    hub().UnPickObject();
    EXPECT_FALSE(grids.curObject);
    EXPECT_FALSE(grids.currentPlace);
    // Letting go clears the object and its place but keeps the grid, so code that runs between
    // picks still finds one.
    EXPECT_TRUE(grids.currentGrid);
}

TEST_F(CleanTest, TheGridSystemsPlaceMovesTheObjectsCellsOrPutsItBack) {
    writeLevel(60, {{"garbages", -1}, {"tiles", {0}}});
    openLevel(60);
    RoomGridSystem& grids = *RoomGridSystem::instance();
    openBox();
    CleanerItem& chair = *takeItem();
    hub().PickObject(&chair);
    // Place trades the cells of prevBound for those of boundsInt in objectBound: (1, 1) leaves and
    // (4, 3) enters. Leaving the old cell listed would block it for later items.
    chair.prevBound.position = {1, 1, 0};
    chair.boundsInt.position = {4, 3, 0};
    grids.objectBound = {{1, 1, 0}};
    chair.canPlace = true;
    grids.Place();
    EXPECT_EQ(grids.objectBound, (std::vector<Vec3Int>{{4, 3, 0}}));
    EXPECT_NEAR(chair.transform()->position().x, floorCell(4, 3).x, 1e-4f);
    engine::Log::Capture log;
    // A refused placement sends the item back to startPos, so a value far from the cell just taken
    // shows that the return happened.
    chair.startPos = {9, 9, 0};
    chair.canPlace = false;
    grids.Place();
    EXPECT_TRUE(log.contains("can not place"));
    EXPECT_FLOAT_EQ(chair.transform()->position().x, 9);
}

TEST_F(CleanTest, PropPlaceSetUpCoversTheAreasMarkersWithoutSortingAndLogsThem) {
    writeLevel(60, {{"garbages", -1}, {"tiles", {0}}});
    openLevel(60);
    openBox();
    CleanerItem& chair = *takeItem();
    chair.ItemRenderer().setSortingOrder(555);
    chair.grid = room().floorGrid;
    // The size is exclusive at its upper end: x 2 with width 2 covers cells 2 and 3, and cell 4
    // stays free.
    chair.area = {{2, 2, 0}, {2, 1, 1}};
    engine::Log::Capture log;
    chair.PropPlaceSetUp(nullptr, RoomGridSystem::instance()->floorPlace.get());
    ASSERT_EQ(chair.placePosition.size(), 2u);
    EXPECT_TRUE(floorMarker(2, 2)->isPlaced);
    EXPECT_TRUE(floorMarker(3, 2)->isPlaced);
    EXPECT_FALSE(floorMarker(4, 2)->isPlaced);
    EXPECT_EQ(order(chair), 555);
    EXPECT_TRUE(log.contains("(3, 2, 0)"));
    EXPECT_TRUE(log.contains("Cell"));
}

TEST_F(CleanTest, AMissingDesignerPieceIsADefinedErrorNamingTheObject) {
    // The room path names an item prefab, which loads but carries no LevelModule.
    writeLevel(61, {{"room", "LevelItem/Chair 1"}});
    // Capturing starts before the scene opens, because the errors are logged while it starts.
    engine::Log::Capture log;
    openLevel(61, 0.1f);
    EXPECT_GE(log.count(engine::LogLevel::Error, "has no LevelModule"), 1);
    EXPECT_GE(log.count(engine::LogLevel::Error, "CleanManager"), 1);
}

TEST_F(CleanTest, SortLevelByIdKeepsTheFirstRecordOfEachIdInTheGivenOrder) {
    writeLevel(60);
    openLevel(60, 0.02f);
    // The text is split at commas and the space is tolerated. "x" and 99 give no entry, while the
    // repeated 4 gives a second one, so 4, 2, 4, 0 remain.
    manager().SortLevelById("4, 2,x,99,4,0");
    std::vector<int> ids;
    for (const auto& level : manager().levelData) ids.push_back(level->id);
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 4, 0}));
}

}  // namespace
}  // namespace clean_test
