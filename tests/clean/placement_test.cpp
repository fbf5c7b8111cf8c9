/*
 * Drags decor items out of the box onto floor, table-top and wall cells and checks where each one
 * ends up. SetUp writes and opens a level that starts in the decor phase; next() then hands out
 * items in the order the level lists them, so a test reaches a later item by first taking those
 * before it. A drop is judged by the item's flags and covered markers, the markers' own taken
 * state, and the sorting order and depth. Progress and misplacement dots are read from the shared
 * manager, so a failed drop can be told from one that counted.
 */
#include <gtest/gtest.h>

#include "engine/core/handle.h"

#include "clean/clean_fixture.h"

namespace clean_test {
namespace {

// A level straight in the decor phase (no garbage, one tile) with the items these tests drag.
class PlacementTest : public CleanTest {
protected:
    // The row order is a contract with the tests: table first, then two table items, carpet, wall
    // hanging and chair. Inserting a row shifts what every later next() returns.
    void SetUp() override {
        json rows = json::array();
        for (const char* item : {"LevelItem/Table 1", "LevelItem/TableItem 1", "LevelItem/TableItem 2", "LevelItem/Carpet 1",
                                 "LevelItem/WallHanging 1", "LevelItem/Chair 1"})
            rows.push_back({{"item", item}});
        writeLevel(30, {{"garbages", -1}, {"tiles", {0}}, {"paints", {0}}, {"listItems", rows}});
        openLevel(30);
        // Stops here if the level did not skip to decor, since the box would otherwise be opened
        // in the wrong phase.
        ASSERT_EQ(phase(), 3);
        openBox();
    }
    // The next item out of the box.
    CleanerItem& next() {
        // A reference cannot be empty, so an exhausted box throws, which gtest reports as a
        // failure of the running test.
        CleanerItem* item = takeItem();
        if (!item) throw std::runtime_error("the box handed out nothing");
        return *item;
    }
    static Vec3 local(const CleanerItem& item) { return item.transform()->localPosition(); }
};

TEST_F(PlacementTest, AFloorItemSnapsToItsOriginCellAndTakesTheMarkersOrderPlus300) {
    CleanerItem& table = next();
    drag(table, floorCell(2, 3));
    EXPECT_TRUE(table.canPlace);
    EXPECT_TRUE(table.rightPlace);
    // The table is two cells wide along x: dropped at (2, 3) it also covers (3, 3).
    ASSERT_EQ(table.placePosition.size(), 2u);
    EXPECT_TRUE(floorMarker(2, 3)->isPlaced);
    EXPECT_TRUE(floorMarker(3, 3)->isPlaced);
    const Vec3 at = table.transform()->position();
    EXPECT_NEAR(at.x, floorCell(2, 3).x, 1e-4f);
    EXPECT_NEAR(at.y, floorCell(2, 3).y, 1e-4f);
    // The order comes from the lower of the two covered markers, so with orders 10 and 12 the
    // table would get 310.
    const int lowest = std::min(order(*floorMarker(2, 3)), order(*floorMarker(3, 3)));
    EXPECT_EQ(order(table), lowest + 300);
    EXPECT_FALSE(table.dotRender);
    EXPECT_EQ(manager().curProgress, 1);
}

TEST_F(PlacementTest, AFailedDropReturnsToTheEarlierCellAndCoversItAgain) {
    CleanerItem& table = next();
    drag(table, floorCell(2, 3));
    // Blocks one half of the target by hand: a table at (4, 5) needs (4, 5) and (5, 5).
    floorMarker(5, 5)->isPlaced = true;
    drag(table, floorCell(4, 5));
    EXPECT_FALSE(table.canPlace);
    EXPECT_NEAR(table.transform()->position().x, floorCell(2, 3).x, 1e-4f);
    EXPECT_EQ(table.boundsInt.position, (engine::Vec3Int{2, 3, 0}));
    EXPECT_TRUE(floorMarker(2, 3)->isPlaced);
    EXPECT_TRUE(floorMarker(3, 3)->isPlaced);
    // The free half of the refused target must not stay claimed.
    EXPECT_FALSE(floorMarker(4, 5)->isPlaced);
    EXPECT_EQ(manager().curProgress, 1);
}

TEST_F(PlacementTest, AFailedFirstDropReturnsToWhereItWasPressedCoveringNothing) {
    CleanerItem& table = next();
    const Vec3 pressed = table.transform()->position();
    floorMarker(5, 5)->isPlaced = true;
    drag(table, floorCell(4, 5));
    EXPECT_FALSE(table.canPlace);
    EXPECT_NEAR(table.transform()->position().x, pressed.x, 1e-4f);
    EXPECT_NEAR(table.transform()->position().y, pressed.y, 1e-4f);
    EXPECT_TRUE(table.placePosition.empty());
    // There is no earlier cell to return to, so cell (0, 0) must not be claimed as if it were one.
    EXPECT_FALSE(floorMarker(0, 0)->isPlaced);
    // It still counts once, and it is marked as misplaced.
    EXPECT_EQ(manager().curProgress, 1);
    EXPECT_FALSE(table.rightPlace);
    EXPECT_TRUE(table.dotRender);
}

TEST_F(PlacementTest, ATableItemSnapsOntoAFreeTopCellAndNotOntoATakenOne) {
    CleanerItem& table = next();
    drag(table, floorCell(2, 3));
    CleanerItem& lamp = next();
    // The table offers two top cells; the lamp takes the first, which leaves it occupied for the
    // vase below.
    ASSERT_EQ(table.places.size(), 2u);
    engine::Transform* top = table.places[0].get();
    drag(lamp, top->position());
    EXPECT_TRUE(lamp.rightPlace);
    ASSERT_EQ(lamp.placePosition.size(), 1u);
    EXPECT_EQ(lamp.placePosition[0].get(), top);
    EXPECT_TRUE(top->gameObject()->getComponent<Place>()->isPlaced);
    EXPECT_NEAR(lamp.transform()->position().x, top->position().x, 1e-4f);
    EXPECT_FLOAT_EQ(local(lamp).z, -2);

    // The table's own top cells sort just above it.
    EXPECT_EQ(table.places[0]->gameObject()->getComponent<engine::SpriteRenderer>()->sortingOrder(), order(table) + 1);

    // A second one onto the taken cell goes back where it was pressed.
    CleanerItem& vase = next();
    const Vec3 pressed = vase.transform()->position();
    drag(vase, top->position());
    EXPECT_FALSE(vase.canPlace);
    EXPECT_NEAR(vase.transform()->position().x, pressed.x, 1e-4f);
    EXPECT_EQ(lamp.placePosition[0].get(), top);
}

TEST_F(PlacementTest, ACarpetCoversTakenMarkersWithoutTakingThemAndLiesBehind) {
    CleanerItem& table = next();
    drag(table, floorCell(3, 4));
    // Two table items are taken and left alone to reach the carpet, the fourth row.
    next();
    next();
    CleanerItem& carpet = next();
    // Read before the drag because the expected depth is relative: one unit further back than at
    // the start.
    const float depth = local(carpet).z;
    // The six cells include (3, 4), already held by the table, and (2, 4), which must still be
    // free afterwards.
    drag(carpet, floorCell(2, 4));
    EXPECT_TRUE(carpet.canPlace);
    EXPECT_EQ(carpet.placePosition.size(), 6u);
    EXPECT_FALSE(floorMarker(2, 4)->isPlaced);
    EXPECT_TRUE(floorMarker(3, 4)->isPlaced);
    EXPECT_FLOAT_EQ(local(carpet).z, depth + 1);
    int lowest = 1 << 30;
    for (const auto& m : carpet.placePosition) lowest = std::min(lowest, m->gameObject()->getComponent<engine::SpriteRenderer>()->sortingOrder());
    EXPECT_EQ(order(carpet), lowest + 1);
}

TEST_F(PlacementTest, AWallItemFlipsOnceAcrossTheLineAndLosesTheOtherWallsMarkers) {
    // Skips four items so that the fifth, the wall hanging, comes next.
    for (int i = 0; i < 4; ++i) next();
    CleanerItem& clock = next();
    engine::Grid& leftWall = *room().wallGrid[0];
    engine::Grid& rightWall = *room().wallGrid[1];
    drag(clock, rightWall.getCellCenterWorld({2, 2, 0}));
    EXPECT_TRUE(clock.rightPlace);
    EXPECT_FLOAT_EQ(clock.transform()->localScale().x, 1);
    EXPECT_EQ(clock.grid, room().wallGrid[1]);
    // Crossing to the left wall turns the x scale from 1 to -1 and swaps the grid. The single
    // remaining marker must belong to the left side, or the right wall's cell would still be held.
    drag(clock, leftWall.getCellCenterWorld({2, 2, 0}));
    EXPECT_TRUE(clock.rightPlace);
    EXPECT_FLOAT_EQ(clock.transform()->localScale().x, -1);
    EXPECT_EQ(clock.grid, room().wallGrid[0]);
    ASSERT_EQ(clock.placePosition.size(), 1u);
    EXPECT_EQ(clock.placePosition[0]->gameObject()->getComponent<Place>()->side, Zet::WallSide::Left);
}

TEST_F(PlacementTest, AnItemOffEveryMarkerIsMarkedAndPressingItRemovesTheMark) {
    CleanerItem& table = next();
    drag(table, {0, -4, 0});
    EXPECT_FALSE(table.rightPlace);
    ASSERT_TRUE(table.dotRender);
    const Vec3 dot = table.dotRender->transform()->position();
    EXPECT_NEAR(dot.y, table.transform()->position().y + 1, 1e-4f);
    EXPECT_EQ(manager().dot.size(), 1u);
    // A second handle to the mark: table.dotRender is cleared by the press, so this one shows that
    // the object itself is gone and not just unlinked.
    engine::Handle<engine::GameObject> mark = table.dotRender.get();
    pointAt(table.transform()->position());
    table.OnPress();
    tick();
    EXPECT_FALSE(table.dotRender);
    EXPECT_TRUE(manager().dot.empty());
    EXPECT_TRUE(!mark);
    // Ends the press begun above, so the item is not left held when the fixture is torn down.
    table.OnRelease();
}

TEST_F(PlacementTest, AFloorItemOnAWallIsMisplaced) {
    // Skips the five rows before the chair; the class check below guards against a changed row
    // order.
    for (int i = 0; i < 5; ++i) next();
    CleanerItem& chair = next();
    ASSERT_EQ(chair.pClass, Zet::PropClass::Chair);
    drag(chair, room().wallGrid[1]->getCellCenterWorld({1, 1, 0}));
    EXPECT_FALSE(chair.rightPlace);
}

}  // namespace
}  // namespace clean_test
