// The decoration scene's controller: the saved layout rebuilt, spawning from the shop, dimming,
// placing, clearing, room switches and saving.

#include <gtest/gtest.h>

#include "decor_fixture.h"
#include "engine/core/log.h"
#include "engine/i18n/localized_label.h"
#include "engine/physics2d/collider2d.h"
#include "engine/store/file.h"
#include "engine/tilemap/tilemap.h"

namespace decor_test {
namespace {

using engine::Prefs;
using engine::Vec3;

class ControllerTest : public DecorTest {};

TEST_F(ControllerTest, TheSeedLayoutRebuildsRoomZeroWithItsStartingProps) {
    openScene();
    const auto props = propsIn(room(0));
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(manager().listObjects.size(), 2u);
    EXPECT_EQ(room(0).listObject.size(), 2u);
    // The order of the rebuilt props is not assumed, so the bed is picked out by class.
    Props* bed = props[0]->pClass == PropClass::Bed ? props[0] : props[1];
    EXPECT_EQ(order(*bed), 536);
    EXPECT_EQ(bed->transform()->position(), (Vec3{-2.5f, 1.75f, -0.5f}));
    // Loaded props hold their cells once their start check passes.
    EXPECT_TRUE(bed->canPlace);
    // The bed reaches from (2, 3) to (4, 4), so both corners are taken and (5, 4), just past its
    // edge, stays free.
    EXPECT_TRUE(floorMarker(2, 3)->isPlaced);
    EXPECT_TRUE(floorMarker(4, 4)->isPlaced);
    EXPECT_FALSE(floorMarker(5, 4)->isPlaced);
    EXPECT_EQ(room(0).floorTile->sprite, store().Tile[0]);
    EXPECT_EQ(room(0).wallTile->sprite, store().Paint[0]);
    // Rebuilding the saved layout must not count as an unsaved change.
    EXPECT_TRUE(manager().save);
}

TEST_F(ControllerTest, BadPlacedPropTextsAreSkippedWithALog) {
    // The chair list holds one good text, one with an unknown id 7 and one with three fields where
    // four are needed. Tile is not a prop class, and the Tile and Paint indices 9 and -1 miss the
    // four-entry lists on either side.
    ASSERT_TRUE(engine::store::writeAtomic(
        DataManager::RoomDataPath(),
        R"json({"roomData":[{"id":0,"clean":0,"Tile":9,"Paint":-1,"props":{"Chair":["0+326+0+(0.500, 3.750, -0.500)","7+1+0+(0.000, 0.000, 0.000)","1+2+(0.000, 0.000, 0.000)"],"Tile":["0+1+0+(0.000, 0.000, 0.000)"]}}]})json"));
    engine::Log::Capture log;
    openScene();
    // The good chair survives although its neighbours in the same list are rejected.
    EXPECT_EQ(propsIn(room(0)).size(), 1u);
    EXPECT_TRUE(log.contains("No Chair prop with id 7"));
    EXPECT_TRUE(log.contains("A saved prop under Tile is skipped"));
    // A tile index outside the list shows no sprite.
    EXPECT_EQ(room(0).floorTile->sprite, nullptr);
    EXPECT_EQ(room(0).wallTile->sprite, nullptr);
}

struct SpawnCase {
    const char* name;
    bool tutorial;
    engine::Vec3Int first;
    engine::Vec3Int second;  // after the first is placed
};

// Reuses the fixture's helpers and adds a parameter, so both cases run the same body and differ
// only in the tutorial flag.
class SpawnCells : public ControllerTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnCells, FollowTheTutorialCell) {
    // Must be set before the scene opens; without it the first prop appears at (0, 0) instead of
    // (6, 5).
    if (GetParam().tutorial) Prefs::setInt("TutorialDecor", 1);
    openScene();
    Props* a = spawn(PropClass::Chair, 0);
    EXPECT_EQ(a->transform()->position(), cell(GetParam().first.x, GetParam().first.y));
    place();
    Props* b = spawn(PropClass::Chair, 1);
    // Placing the first prop uses up the tutorial cell, so the second appears at (0, 0) in both
    // cases.
    EXPECT_EQ(b->transform()->position(), cell(GetParam().second.x, GetParam().second.y));
}

INSTANTIATE_TEST_SUITE_P(Controller, SpawnCells,
                         ::testing::Values(SpawnCase{"Tutorial", true, {6, 5, 0}, {0, 0, 0}},
                                           SpawnCase{"NoTutorial", false, {0, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ASecondShopItemReplacesAnUnplacedFirstAtItsDroppedCell) {
    openScene();
    Props* first = spawn(PropClass::Chair, 0);
    // Dropped but not confirmed with place(), so the chair is still the edited prop when the
    // cabinet is spawned.
    drag(*first, 7, 2);
    // A handle turns empty when its object is destroyed, so the check below never has to touch the
    // raw pointer to the replaced chair.
    engine::Handle<engine::GameObject> held(first->gameObject());
    Props* second = spawn(PropClass::Cabinet, 0);
    EXPECT_FALSE(held);
    EXPECT_EQ(second->transform()->position(), cell(7, 2));

    // Wall props come back where the last wall prop was dropped.
    Props* window = spawn(PropClass::Window, 1);
    drag(*window, 6, 5);
    // Copied before the next spawn, which replaces the unplaced window and leaves its pointer
    // unusable.
    const Vec3 dropped = window->transform()->position();
    Props* next = spawn(PropClass::WallHanging, 0);
    EXPECT_EQ(next->transform()->position(), dropped);
}

TEST_F(ControllerTest, AChosenPropDimsTheOthersUntilItIsPlaced) {
    openScene();
    // Collected before the chair is spawned, so the list holds just the props that should be
    // dimmed.
    const auto loaded = propsIn(room(0));
    Props* chair = spawn(PropClass::Chair, 0);
    EXPECT_FALSE(manager().save);
    // The room's panel is hidden while a prop is being edited; the prop shows its own canvas
    // instead.
    EXPECT_FALSE(room(0).canvas->activeSelf());
    ASSERT_TRUE(chair->canvas);
    for (Props* p : loaded) {
        EXPECT_FLOAT_EQ(p->sprite->color().a, 0.65f);
        EXPECT_FALSE(p->getComponent<engine::PolygonCollider2D>()->enabled());
    }
    drag(*chair, 8, 1);
    place();
    EXPECT_FALSE(manager().currentObject);
    // The two props of the starting layout plus the chair, now registered with both the manager
    // and the room.
    EXPECT_EQ(manager().listObjects.size(), 3u);
    EXPECT_EQ(room(0).listObject.size(), 3u);
    // The remembered cell goes back to zero, so the next shop item does not appear where this one
    // was placed.
    EXPECT_EQ(manager().curPos, (engine::Vec3Int{}));
    for (Props* p : propsIn(room(0))) {
        EXPECT_FLOAT_EQ(p->sprite->color().a, 1.0f);
        EXPECT_TRUE(p->getComponent<engine::PolygonCollider2D>()->enabled());
    }
}

TEST_F(ControllerTest, APlaceThatFailsIsLoggedAndKeepsTheProp) {
    openScene();
    Props* chair = spawn(PropClass::Chair, 0);
    drag(*chair, 3, 4);  // under the bed
    engine::Log::Capture log;
    place();
    EXPECT_TRUE(log.contains("Cant Place"));
    // A refused placement leaves the chair as the edited object, so the player can drag it
    // elsewhere and try again.
    EXPECT_EQ(manager().currentObject.get(), chair->gameObject());
}

TEST_F(ControllerTest, ClearDropsTheEditedPropAndClearAllEmptiesTheCurrentRoomOnly) {
    // A value of 1 opens two rooms, which is needed to show that clearing one leaves the other
    // alone.
    Prefs::setInt("Open Room", 1);
    openScene();
    // The store switched to room 1: furnish it, then go back to room 0.
    Props* inRoom1 = spawn(PropClass::Chair, 0);
    drag(*inRoom1, 4, 4);
    place();
    hub().ChangeRoom(0);
    tick();
    Props* chair = spawn(PropClass::Chair, 1);
    // Removes just the unplaced chair; the two starting props of room 0 must remain.
    hub().Clear();
    tick();
    EXPECT_FALSE(manager().currentObject);
    EXPECT_EQ(propsIn(room(0)).size(), 2u);
    (void)chair;

    hub().ClearAll();
    tick();
    EXPECT_TRUE(propsIn(room(0)).empty());
    EXPECT_TRUE(room(0).listObject.empty());
    EXPECT_EQ(room(1).listObject.size(), 1u);
    // The manager's list spans all rooms, so after clearing room 0 it must still hold the chair
    // placed in room 1.
    ASSERT_EQ(manager().listObjects.size(), 1u);
    EXPECT_TRUE(manager().listObjects[0].is(inRoom1->gameObject()));
    // Clearing leaves a change that has not been saved.
    EXPECT_FALSE(manager().save);
}

// One row of the start-up table: the stored value goes in and the remaining fields are what the
// scene should show. A stored value of n opens n + 1 rooms.
struct OpenRoomCase {
    const char* name;
    int openRoom;
    int activeRooms;
    bool panel0Shown;
    std::vector<int> secondChildHidden;  // rooms whose panel hides its second child
    int shownAfterStart;
};

class OpenRooms : public ControllerTest, public ::testing::WithParamInterface<OpenRoomCase> {};

TEST_P(OpenRooms, DecideTheRoomsAndPanels) {
    const auto& c = GetParam();
    Prefs::setInt("Open Room", c.openRoom);
    openScene();
    int active = 0;
    for (int i = 0; i < 4; ++i) active += room(i).gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, c.activeRooms);
    EXPECT_EQ(room(0).canvas->activeSelf(), c.panel0Shown);
    // Index 1 is the panel's second child. It is checked through its own active flag, so the
    // result does not depend on whether the panel is shown.
    for (int r : c.secondChildHidden) EXPECT_FALSE(room(r).canvas->transform()->getChild(1)->gameObject()->activeSelf()) << r;
    EXPECT_EQ(manager().room.get(), &room(c.shownAfterStart));
    // Two titles are enough because every row ends in room 0 or 1; a row ending in a later room
    // would read past this array.
    const char* titles[] = {"Bedroom", "Bathroom"};
    EXPECT_EQ(manager().localize->term(), titles[c.shownAfterStart]);
    // The shown room's floor is lit, the others are dimmed.
    for (int i = 0; i < c.activeRooms; ++i)
        EXPECT_EQ(room(i).floorBase->color().r, i == c.shownAfterStart ? 1.0f : 0.25f) << i;
}

// The stored value 1 is the one row that ends in room 1; with 2 or 3 the view stays on room 0.
INSTANTIATE_TEST_SUITE_P(Controller, OpenRooms,
                         ::testing::Values(OpenRoomCase{"OneRoom", 0, 1, false, {}, 0},
                                           OpenRoomCase{"TwoRooms", 1, 2, true, {0, 1}, 1},
                                           OpenRoomCase{"ThreeRooms", 2, 3, true, {1, 2}, 0},
                                           OpenRoomCase{"FourRooms", 3, 4, true, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, TheStoreMovesTheCameraToTheSecondRoomAQuarterSecondIn) {
    Prefs::setInt("Open Room", 1);
    // Stops at 0.2 seconds, before the switch; the next 0.1 carries the time past 0.25.
    openScene(0.2f);
    EXPECT_EQ(manager().room.get(), &room(0));
    runFor(0.1f);
    EXPECT_EQ(manager().room.get(), &room(1));
    // The room changes at once but the camera travels there, so it gets three seconds to settle
    // and a small tolerance on x.
    runFor(3.0f);
    const Vec3 camera = engine::Camera::main()->transform()->position();
    EXPECT_NEAR(camera.x, room(1).transform()->position().x - 0.65f, 0.02f);
    EXPECT_FLOAT_EQ(camera.z, -10);
}

TEST_F(ControllerTest, ARoomShownAgainTakesBackTheCellsUnderItsProps) {
    Prefs::setInt("Open Room", 1);
    openScene();
    hub().ChangeRoom(0);
    runFor(0.1f);
    // Checks the starting state first, since without it the final check could not show that the
    // cell was taken back.
    ASSERT_TRUE(floorMarker(3, 3)->isPlaced);
    hub().ChangeRoom(1);
    runFor(0.1f);
    hub().ChangeRoom(0);
    runFor(0.1f);
    EXPECT_TRUE(floorMarker(3, 3)->isPlaced);
    Props* chair = spawn(PropClass::Chair, 0);
    drag(*chair, 3, 3);
    // Goes beyond the marker's flag: a chair dropped on the bed's cell has to be refused as well.
    EXPECT_FALSE(chair->canPlace);
}

TEST_F(ControllerTest, SaveWritesThePlacedPropTextsTilesAndPaints) {
    openScene();
    Props* chair = spawn(PropClass::Chair, 2);
    drag(*chair, 8, 1);
    // Turns the chair so that the third field of its saved text becomes 1; the untouched bed keeps
    // 0.
    chair->Rotate();
    place();
    hub().ItemButtonClick(PropClass::Tile, 2);
    hub().ItemButtonClick(PropClass::Paint, 3);
    // A room whose layout lacks the class still keeps the prop.
    store().roomDataList.roomData[0].props.erase(PropClass::Chair);
    hub().Save();
    tick();
    EXPECT_TRUE(manager().save);
    const auto& layout = store().roomDataList.roomData[0];
    EXPECT_EQ(layout.Tile, 2);
    EXPECT_EQ(layout.Paint, 3);
    const Vec3 at = chair->transform()->position();
    // The expected text is built with the same formatter from the live order and position, so
    // rounding cannot cause a mismatch.
    EXPECT_EQ(layout.props.at(PropClass::Chair),
              std::vector<std::string>{DataManager::FormatPlacedProp({2, order(*chair), 1, at})});
    // A prop that was loaded and not touched must be written back with exactly the text it came
    // from.
    EXPECT_EQ(layout.props.at(PropClass::Bed), std::vector<std::string>{"0+536+0+(-2.500, 1.750, -0.500)"});
    EXPECT_EQ(Prefs::getInt("Dialogue"), 1);
    // Reads the file itself, because the checks above only show that the layout in memory is
    // right.
    const auto file = engine::store::readAll(DataManager::RoomDataPath());
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("\"Chair\":[\"2+"), std::string::npos);
}

TEST_F(ControllerTest, APlacedPropPickedUpAgainIsSavedAsItStoodWhenPicked) {
    openScene();
    Props* bed = nullptr;
    for (Props* p : propsIn(room(0)))
        if (p->pClass == PropClass::Bed) bed = p;
    pointAt(bed->transform()->position());
    bed->OnPress();
    pointAt(cell(6, 6) - Vec3{0, 1.5f, 0});
    bed->OnDragMove();
    // Saves in the middle of the drag, with no release: the bed has left its place on screen but
    // its new spot is not confirmed.
    hub().Save();
    EXPECT_EQ(store().roomDataList.roomData[0].props.at(PropClass::Bed),
              std::vector<std::string>{"0+536+0+(-2.500, 1.750, -0.500)"});
}

TEST_F(ControllerTest, SavingReloadingAndSavingAgainGivesTheSameFile) {
    openScene();
    Props* chair = spawn(PropClass::Chair, 1);
    drag(*chair, 8, 1);
    place();
    Props* lamp = spawn(PropClass::FloorItem, 3);
    drag(*lamp, 0, 6);
    // One prop is turned and the other is not, so both values of the rotation field go through the
    // round trip.
    lamp->Rotate();
    place();
    hub().ItemButtonClick(PropClass::Tile, 1);
    hub().Save();
    tick();
    const auto first = engine::store::readAll(DataManager::RoomDataPath());
    ASSERT_TRUE(first);

    // Starts afresh so that the second save is built from the file and not from what was still in
    // memory.
    restart();
    openScene();
    // Two starting props plus the chair and the lamp. A lost or doubled prop shows up here, before
    // the files are compared.
    EXPECT_EQ(propsIn(room(0)).size(), 4u);
    hub().Save();
    tick();
    // Compares the whole text, so a drift in rounding, key order or sorting order between two
    // saves would fail.
    EXPECT_EQ(engine::store::readAll(DataManager::RoomDataPath()), first);
}

TEST_F(ControllerTest, ACleanedRoomStaysClean) {
    openScene();
    ASSERT_TRUE(room(0).trash->activeSelf());
    // A single step is enough to finish cleaning this room and hide its trash.
    hub().IncreaseProgress();
    EXPECT_TRUE(room(0).clean);
    EXPECT_FALSE(room(0).trash->activeSelf());
    EXPECT_EQ(Prefs::getInt("Bedroomtrash"), 1);
    // The clean state has to come back from storage, since the restarted scene would otherwise
    // show the trash again.
    restart();
    openScene();
    EXPECT_TRUE(room(0).clean);
    EXPECT_FALSE(room(0).trash->activeSelf());
}

TEST_F(ControllerTest, RoomCellsAreListedXOuterYInner) {
    // The far edge is excluded: start (2, 3) with size 2 by 2 gives x 2 and 3, each with y 3 and
    // 4.
    EXPECT_EQ(Room::GetAllPositionsInBounds({{2, 3, 0}, {2, 2, 1}}),
              (std::vector<engine::Vec3Int>{{2, 3, 0}, {2, 4, 0}, {3, 3, 0}, {3, 4, 0}}));
    // A negative size extends towards lower x: start 2 with size -2 covers x 0 and 1, listed in
    // ascending order and without 2 itself.
    EXPECT_EQ(Room::GetAllPositionsInBounds({{2, 3, 0}, {-2, 1, 1}}),
              (std::vector<engine::Vec3Int>{{0, 3, 0}, {1, 3, 0}}));
}

TEST_F(ControllerTest, ATapMakesATapEffectTenUnitsBehindThePointer) {
    openScene();
    const Vec3 world{1, 2, 0};
    // Input is injected in screen coordinates, so the world point is projected first; the effect
    // has to map it back to the same place.
    const Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
    engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, {screen.x, screen.y});
    // The tick runs while the button is still down, because the scene reads the press during its
    // update.
    tick();
    engine::InputInjector::pointerUp(engine::pointer_id::kMouseLeft);
    bool found = false;
    for (auto* r : engine::findObjectsOfType<engine::SpriteRenderer>())
        if (r->gameObject()->name() == std::string(scenes::kDecorTapEffectTemplate) + "(Clone)") {
            // The position must match to within 0.01, which leaves room for the error of going to
            // the screen and back.
            const Vec3 at = r->transform()->position();
            EXPECT_NEAR(at.x, 1, 0.01f);
            EXPECT_NEAR(at.y, 2, 0.01f);
            found = true;
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace decor_test
