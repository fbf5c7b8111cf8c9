// Decor props in the decoration scene: snapping, the can-place test, sorting, rotation, failed
// drops and the cell-marker trigger rules.

#include <gtest/gtest.h>

#include "decor_fixture.h"
#include "_Scripts/DecorGameplay/BedPart.h"
#include "_Scripts/DecorGameplay/PlaceCheck.h"

namespace decor_test {
namespace {

using engine::Vec3;

// Spawns props into an emptied room, drags them with a simulated pointer and checks where they
// land, how they are sorted and which cell markers they hold. The usual path is spawn, drag, then
// place: spawning makes the prop the edited one, dragging lets the triggers collect markers into
// its places, and placing claims those markers or sends the prop back. Tests share the scene's
// manager and room, so an earlier prop in a test decides what a later one may do.
class PropsTest : public DecorTest {
protected:
    // The shipped layout has props standing in the room. They are cleared, and a frame stepped, so
    // that each test starts with free cells.
    void SetUp() override {
        openScene();
        manager().ClearAll();
        tick();
    }
    // A placed prop of the class at a floor cell.
    Props* placed(PropClass c, int id, int x, int y) {
        // Spawn comes first because placing resolves the edited prop, and drag before place
        // because the markers must be gathered by then.
        Props* p = spawn(c, id);
        drag(*p, x, y);
        place();
        return p;
    }
};

TEST_F(PropsTest, ADraggedPropSnapsToFloorCentresAndIsDrawnOnTop) {
    Props* p = spawn(PropClass::Chair, 0);
    pointAt(p->transform()->position());
    p->OnPress();
    // A held prop is far above the placed orders in this file, the highest of which is 746.
    EXPECT_EQ(order(*p), 2500);
    // Off-centre pointer positions snap to the cell's centre, half a unit back.
    pointAt(cell(4, 3) + Vec3{0.3f, -1.5f + 0.1f, 0});
    p->OnDragMove();
    // The pointer was 1.5 below the cell because a held floor prop rides that far above the
    // finger; the remaining 0.3 and 0.1 are what the snap removes.
    const Vec3 at = p->transform()->position();
    EXPECT_FLOAT_EQ(at.x, cell(4, 3).x);
    EXPECT_FLOAT_EQ(at.y, cell(4, 3).y);
    EXPECT_FLOAT_EQ(at.z, cell(4, 3).z - 0.5f);
}

// Orders are 26 + 60 t for floor row t counted from the back (row y = 7 - t).
struct SortCase {
    const char* name;
    PropClass pClass;
    // The floor cell the drag aims at, for wall props too; a window then snaps to the wall markers
    // near it.
    int x, y;
    int order;
};

class Sorting : public PropsTest, public ::testing::WithParamInterface<SortCase> {};

// The bonus depends on the surface: 300 for furniture on the floor, 20 for a carpet so that it
// lies beneath, 301 for a table item on the floor and 100 for a wall prop.
TEST_P(Sorting, APlacedPropTakesItsMarkersMeanOrderPlusItsSurfaceBonus) {
    const auto& c = GetParam();
    Props* p = placed(c.pClass, 0, c.x, c.y);
    EXPECT_TRUE(p->canPlace);
    EXPECT_EQ(order(*p), c.order);
}

// For the bed, row y = 3 is t = 4, so 26 + 240 = 266, and the row behind it gives 206; the mean is
// 236. The window's four markers fit 5 + 2 i for i = 11, 12, 16 and 17, with a mean of 33.
INSTANTIATE_TEST_SUITE_P(
    Props, Sorting,
    ::testing::Values(SortCase{"ChairOnRow7", PropClass::Chair, 0, 7, 326},             // 26 + 300
                      SortCase{"CabinetOnRow0", PropClass::Cabinet, 0, 0, 746},         // 446 + 300
                      SortCase{"BedOverTwoRows", PropClass::Bed, 2, 3, 536},            // (266 + 206) / 2 + 300
                      SortCase{"CarpetOverTwoRows", PropClass::Carpet, 2, 3, 256},      // 236 + 20
                      SortCase{"TableItemOnTheFloor", PropClass::TableItem, 5, 7, 327}, // 26 + 301
                      SortCase{"WindowOnTheRightWall", PropClass::Window, 6, 4, 133}),  // (27 + 29 + 37 + 39) / 4 + 100
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, SortLayerRoundsTheMeanHalfToEven) {
    Props* p = spawn(PropClass::Cabinet, 0);
    // Loose markers that carry nothing but an order, enough for SortLayer to average without any
    // real cells.
    auto markerOfOrder = [](int o) {
        auto* m = engine::GameObject::create("Marker");
        m->addComponent<engine::SpriteRenderer>()->setSortingOrder(o);
        return m->transform();
    };
    struct Case {
        int a, b, bonus, expected;
    };
    // 26 and 29 average 27.5, which becomes 28, and 25 and 26 average 25.5, which becomes 26;
    // truncation would give 327 and 325.
    for (const Case c : {Case{26, 32, 300, 329}, Case{26, 29, 300, 328}, Case{25, 26, 300, 326}, Case{5, 7, 100, 106},
                         Case{26, 32, 20, 49}}) {
        // Sets the places directly and steps no frame, so triggers cannot change them before
        // SortLayer reads them.
        p->places = {markerOfOrder(c.a), markerOfOrder(c.b)};
        p->SortLayer(c.bonus);
        EXPECT_EQ(order(*p), c.expected) << c.a << "+" << c.b;
    }
    // With no markers there is no mean to take, and the prop keeps the order it had.
    p->places.clear();
    p->sprite->setSortingOrder(77);
    p->SortLayer(300);
    EXPECT_EQ(order(*p), 77);
}

TEST_F(PropsTest, CanPlaceNeedsTheWholeFootprintOnFreeMarkersOfTheRightSide) {
    placed(PropClass::Chair, 0, 3, 3);
    Props* cabinet = spawn(PropClass::Cabinet, 0);
    drag(*cabinet, 2, 3);  // one of its two cells is taken
    EXPECT_FALSE(cabinet->canPlace);
    drag(*cabinet, 5, 3);
    EXPECT_TRUE(cabinet->canPlace);

    // A wall prop on the left half fits only left markers; far from the walls it covers none.
    Props* window = spawn(PropClass::Window, 0);
    drag(*window, 1, 4);
    // No Rotate was called: dragging over the left half turned the window to side 1.
    EXPECT_EQ(window->side, 1);
    EXPECT_TRUE(window->canPlace);
    for (Place* m : covered(*window)) EXPECT_EQ(m->side, Zet::WallSide::Left);
    // Row 0 is the front of the room, too far from the walls for the window to touch a wall
    // marker.
    drag(*window, 1, 0);
    EXPECT_FALSE(window->canPlace);
}

TEST_F(PropsTest, ACarpetLiesOverOccupiedCellsWithoutClaimingThem) {
    Props* chair = placed(PropClass::Chair, 0, 3, 3);
    Place* under = floorMarker(3, 3);
    ASSERT_TRUE(under->isPlaced);
    Props* carpet = placed(PropClass::Carpet, 0, 2, 3);
    EXPECT_TRUE(carpet->canPlace);
    // Six cells over two rows, three to a row, with the chair's cell among them.
    EXPECT_EQ(covered(*carpet).size(), 6u);
    // The marker still names the chair as its owner, so the carpet has not overwritten it.
    EXPECT_TRUE(under->placedProp.is(chair->gameObject()));
    // Moving the carpet away leaves the chair's cell taken.
    drag(*carpet, 5, 0);
    place();
    EXPECT_TRUE(under->isPlaced);
    // This cell was under the carpet with nothing else on it, and it was never marked as taken.
    EXPECT_FALSE(floorMarker(2, 3)->isPlaced);
}

TEST_F(PropsTest, PickingUpAPropFreesOnlyTheCellsItOccupies) {
    Props* a = placed(PropClass::Chair, 0, 1, 1);
    Props* b = placed(PropClass::Chair, 1, 2, 1);
    pointAt(a->transform()->position());
    // The press alone frees the cell, before any movement or release.
    a->OnPress();
    EXPECT_FALSE(floorMarker(1, 1)->isPlaced);
    EXPECT_TRUE(floorMarker(2, 1)->isPlaced);
    EXPECT_TRUE(floorMarker(2, 1)->placedProp.is(b->gameObject()));
}

TEST_F(PropsTest, ANonCarpetSlidingOverATakenCellShowsItTakenAndLeavesIt) {
    placed(PropClass::Chair, 0, 4, 4);
    Props* other = spawn(PropClass::Chair, 1);
    drag(*other, 4, 4);
    // A taken marker does not enter the prop's places, and a footprint with nothing covered cannot
    // be placed.
    EXPECT_TRUE(covered(*other).empty());
    EXPECT_FALSE(other->canPlace);
}

TEST_F(PropsTest, TableItemsStepOntoTablesAndOffAgain) {
    Props* table = placed(PropClass::Table, 0, 4, 2);
    Props* lamp = spawn(PropClass::TableItem, 0);
    drag(*lamp, 4, 2);
    ASSERT_EQ(covered(*lamp).size(), 1u);
    EXPECT_EQ(covered(*lamp)[0]->placeType, Zet::PlaceType::Table);
    EXPECT_TRUE(lamp->canPlace);
    // The lamp is parented to the table as well as listed in its childObj; stepping off has to
    // undo both.
    EXPECT_EQ(lamp->transform()->parent(), table->transform());
    ASSERT_EQ(table->childObj.size(), 1u);
    // On a table the item is drawn just above the table's top cell.
    EXPECT_EQ(order(*lamp), covered(*lamp)[0]->getComponent<engine::SpriteRenderer>()->sortingOrder() + 1);
    place();

    // Off the table and onto the floor: back under the room's props.
    drag(*lamp, 7, 6);
    EXPECT_EQ(lamp->transform()->parent(), manager().room->objectParent.get());
    EXPECT_TRUE(table->childObj.empty());
    EXPECT_EQ(covered(*lamp)[0]->placeType, Zet::PlaceType::Floor);
}

TEST_F(PropsTest, RotatingATableOrDraggingAWallPropDestroysWhatStandsOnIt) {
    Props* table = placed(PropClass::Table, 0, 4, 2);
    Props* lamp = placed(PropClass::TableItem, 0, 4, 2);
    ASSERT_EQ(table->childObj.size(), 1u);
    // The handle outlives the lamp, so it can report the destruction where a raw pointer would
    // dangle.
    engine::Handle<engine::GameObject> held(lamp->gameObject());
    table->Rotate();
    tick();
    EXPECT_FALSE(held);
    EXPECT_TRUE(table->childObj.empty());

    Props* shelf = placed(PropClass::WallShelve, 0, 7, 4);
    Props* cup = spawn(PropClass::EatingTool, 0);
    // Attaches the cup by hand, skipping the drag that would normally put it on the shelf.
    shelf->childObj.push_back(cup->transform());
    engine::Handle<engine::GameObject> heldCup(cup->gameObject());
    drag(*shelf, 6, 4);
    EXPECT_FALSE(heldCup);
}

struct RotateCase {
    const char* name;
    PropClass pClass;
    // The side the prop is given through LoadRotate before the single Rotate under test.
    int from;
    int to;
    bool mirrored;
    int view;  // 0 front, 1 back
};

class Rotation : public PropsTest, public ::testing::WithParamInterface<RotateCase> {};

// Two-sided props alternate between 0 and 1; four-sided ones run 0, 1, 2, 3 and back to 0.
TEST_P(Rotation, StepsThroughTheSides) {
    const auto& c = GetParam();
    Props* p = placed(c.pClass, 0, 4, 4);
    p->LoadRotate(c.from);
    p->Rotate();
    EXPECT_EQ(p->side, c.to);
    EXPECT_EQ(p->sprite->transform()->localScale().x, c.mirrored ? -1.0f : 1.0f);
    const auto& views = p->renderers;
    // A prop without separate view sprites keeps showing its own single sprite.
    EXPECT_EQ(p->sprite->sprite(), views.empty() ? p->spr : views[c.view]);
}

// Odd sides are mirrored, and the view is side / 2 rounded down: side 3 gives view 1 mirrored,
// side 1 gives view 0 mirrored.
INSTANTIATE_TEST_SUITE_P(Props, Rotation,
                         ::testing::Values(RotateCase{"TwoSideToMirrored", PropClass::Cabinet, 0, 1, true, 0},
                                           RotateCase{"TwoSideBack", PropClass::Cabinet, 1, 0, false, 0},
                                           RotateCase{"FourSideFrontMirrored", PropClass::Chair, 0, 1, true, 0},
                                           RotateCase{"FourSideToBack", PropClass::Chair, 1, 2, false, 1},
                                           RotateCase{"FourSideBackMirrored", PropClass::Chair, 2, 3, true, 1},
                                           RotateCase{"FourSideToFront", PropClass::Chair, 3, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, AFailedDropGoesBackToWhereTheDragStarted) {
    placed(PropClass::Chair, 0, 3, 3);
    Props* cabinet = placed(PropClass::Cabinet, 0, 6, 6);
    // Taken after placing, so it is the position from which the next drag starts.
    const Vec3 home = cabinet->transform()->position();
    // The cabinet is two cells wide, so from (2, 3) it also needs the chair's cell (3, 3).
    drag(*cabinet, 2, 3);
    EXPECT_FALSE(cabinet->canPlace);
    EXPECT_EQ(cabinet->transform()->position(), home);
}

TEST_F(PropsTest, ANeverDraggedPropThatCannotStandGoesToCellZeroOnPlace) {
    placed(PropClass::Chair, 0, 0, 0);
    Props* second = spawn(PropClass::Chair, 1);  // spawned on the taken cell (0, 0)
    runFor(0.2f);
    place();
    EXPECT_FALSE(second->canPlace);
    // Having never been dragged, the prop has no drag start to return to. It lands exactly on the
    // cell's centre, without the half unit back seen while dragging.
    EXPECT_EQ(second->transform()->position(), cell(0, 0));
    // It still has no valid spot, so it remains the edited prop.
    EXPECT_EQ(manager().currentObject.get(), second->gameObject());
}

TEST_F(PropsTest, OnlyTheEditedPropResolvesOnPlace) {
    Props* a = placed(PropClass::Chair, 0, 2, 2);
    const Vec3 where = a->transform()->position();
    Props* b = spawn(PropClass::Chair, 1);
    drag(*b, 6, 6);
    // The first chair is already settled when this is raised, and must neither move nor give up
    // its cell.
    place();
    EXPECT_EQ(a->transform()->position(), where);
    EXPECT_TRUE(floorMarker(2, 2)->isPlaced);
    EXPECT_TRUE(floorMarker(6, 6)->isPlaced);
}

TEST_F(PropsTest, TheBedPartStaysAboveTheBedWithoutTakingTheEditedProp) {
    Props* bed = placed(PropClass::Bed, 0, 2, 3);
    Props* chair = spawn(PropClass::Chair, 0);
    auto* part = bed->getComponentInChildren<BedPart>();
    ASSERT_NE(part, nullptr);
    // Gives the bed part a frame to take its order from the bed while another prop is being
    // edited.
    tick();
    EXPECT_EQ(part->getComponent<engine::SpriteRenderer>()->sortingOrder(), order(*bed) + part->addLayer);
    EXPECT_EQ(manager().currentObject.get(), chair->gameObject());
}

}  // namespace
}  // namespace decor_test
