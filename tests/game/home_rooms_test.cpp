/*
 * Checks the house's rooms, the props rebuilt in them, the buttons that open further rooms and the
 * menu's settings panel. HouseTest builds a house with a small set of prop templates,
 * RoomButtonTest adds the room buttons to it, and MenuTest does without a house. A test calls a
 * manager, button or menu method, lets time pass with step(), seconds() or runFor(), and then
 * reads back the objects and the stored preferences. Preferences and album entries are shared
 * state, so tests set them before the objects or calls that depend on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/ItemRoom.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/UI/MenuCanvas.h"
#include "engine/nav/nav_modifier.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"
#include "engine/ui/image.h"
#include "game/home_fixture.h"

namespace {

using engine::Vec3;
using home_test::HomeTest;
using Zet::PropClass;

// Gives each listed class two templates: id 0 has a front and a back view, id 1 the front view
// alone. For these classes, ids 0 and 1 are therefore the whole valid range, which the tests of
// view choice and of bad ids rely on.
class HouseTest : public HomeTest {
protected:
    HouseTest() {
        makeHouse();
        front = engine::Sprite::create(nullptr, {0, 0, 100, 100});
        back = engine::Sprite::create(nullptr, {0, 0, 100, 100});
        for (PropClass c : {PropClass::WallHanging, PropClass::Window, PropClass::Chair, PropClass::TableItem, PropClass::Bed}) {
            manager->propDictionary[c] = {prop(true), prop(false)};
        }
    }
    // A prop template with a second view, or with its front view alone.
    Props* prop(bool twoViews) {
        auto* go = engine::GameObject::create("Template");
        // Inactive, so the template does not act as a prop placed in the scene.
        go->setActive(false);
        auto* p = go->addComponent<Props>();
        p->spr = front;
        p->renderers = twoViews ? std::vector<engine::SpritePtr>{front, back} : std::vector<engine::SpritePtr>{front};
        return p;
    }
    engine::Transform* floorOf(int r) const { return room(r)->floorGrid->transform(); }
    engine::Transform* wallOf(int r, int w) const { return room(r)->wallGrid[static_cast<std::size_t>(w)]->transform(); }
    // A wall is switched on the parent of its grid, so the grid's own active flag would not tell
    // whether the wall shows.
    bool wallShown(int r, int w) const { return wallOf(r, w)->parent()->gameObject()->activeSelf(); }
    bool roomShown(int r) const { return room(r)->gameObject()->activeSelf(); }

    engine::SpritePtr front, back;
};

// Each row rebuilds one prop and checks its name, parent, view, mirroring, sorting, collider and
// walking area. The rows share one house, so each removes its prop before the next is made.
TEST_F(HouseTest, RebuiltPropsTable) {
    struct Case {
        int room;
        PropClass pClass;
        int id;
        int order;
        // In these rows odd sides are mirrored (scale x -1) and sides 2 and 3 use the back view if
        // the template has one. Chair 0 at side 3 is both: back view and -1. Chair 1 at side 2
        // falls back to the front.
        int side;
        float x;
        const char* name;
        int parent;  // -1 the floor grid, else the wall grid entry
        bool backView;
        float scaleX;
        // Side and view leave this alone: the three chair rows differ in both, yet all expect 715
        // for the same room, order and position.
        int sorted;
        bool blocksWalking;
    };
    // In the wall rows the smaller x goes with wall entry 0 and the larger with entry 1, whatever
    // the side: side 1 is on entry 0 for the hanging at -2, but on entry 1 for the table item at
    // 43.
    const Case cases[] = {
        {0, PropClass::WallHanging, 0, 10, 1, -2, "WallHanging-0", 0, false, -1, 1905, false},
        {0, PropClass::WallHanging, 0, 10, 0, 2, "WallHanging-0", 1, false, 1, 1905, false},
        {1, PropClass::Window, 0, 5, 2, 14, "Window-0", -1, true, 1, 680, false},
        {2, PropClass::Chair, 0, 40, 0, 28, "Chair-0", -1, false, 1, 715, true},
        {2, PropClass::Chair, 0, 40, 3, 28, "Chair-0", -1, true, -1, 715, true},
        {2, PropClass::Chair, 1, 40, 2, 28, "Chair-1", -1, false, 1, 715, true},  // no second view
        {3, PropClass::TableItem, 1, 0, 0, 41, "TableItem-1", 0, false, 1, -325, true},
        {3, PropClass::TableItem, 1, 0, 1, 43, "TableItem-1", 1, false, -1, -325, true},
        {0, PropClass::Bed, 0, 25, 1, 0, "Bed-0", -1, false, -1, 1700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" side ") + std::to_string(c.side) + " room " + std::to_string(c.room));
        manager->InstantiateObject(room(c.room), static_cast<int>(c.pClass), c.id, c.order, c.side, c.x, 1, 0);
        engine::Transform* parent = c.parent < 0 ? floorOf(c.room) : wallOf(c.room, c.parent);
        ASSERT_GT(parent->childCount(), 0);
        // A new prop is added as its parent's last child, which finds it among whatever the grid
        // already holds.
        engine::GameObject* made = parent->getChild(parent->childCount() - 1)->gameObject();
        EXPECT_EQ(made->name(), c.name);
        auto* renderer = made->getComponent<engine::SpriteRenderer>();
        // Stops here on null, because the checks below read through the pointer.
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite(), c.backView ? back : front);
        EXPECT_EQ(made->transform()->localScale().x, c.scaleX);
        EXPECT_EQ(renderer->sortingOrder(), c.sorted);
        // The position asked for must be the final world position, although the prop hangs under a
        // grid and may be mirrored.
        EXPECT_NEAR((made->transform()->position() - Vec3{c.x, 1, 0}).length(), 0, 1e-4f);
        EXPECT_NE(made->getComponent<engine::PolygonCollider2D>(), nullptr);
        auto* item = made->getComponent<ItemRoom>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->pClass, c.pClass);
        EXPECT_EQ(item->flip, c.side);
        auto* modifier = made->getComponent<engine::NavModifier>();
        // Passes a missing modifier as well as one with another area when the row expects no
        // blocking; wall hangings and windows are such rows.
        EXPECT_EQ(modifier != nullptr && modifier->area() == 1, c.blocksWalking);
        EXPECT_EQ(made->layer(), 3);
        engine::destroy(made);
        step();
    }
}

// Bad texts are dropped one by one, without stopping the load of the good ones.
TEST_F(HouseTest, LoadSkipsTextsWithoutSixPartsAndIdsOutsideTheirClass) {
    DataManager::RoomData layout;
    // The first text yields six parts: 1, 40, 0, 1, 2, 0. The second yields five and is skipped.
    // The last two have six parts, but ids 9 and -1 lie outside the two chair templates.
    layout.props[PropClass::Chair] = {"1+40+0+(1, 2, 0)", "1+40+0+(1, 2)", "9+40+0+(1, 2, 0)", "-1+0+0+(0, 0, 0)"};
    manager->roomDatas = {layout};
    manager->Load();
    std::vector<std::string> names;
    for (int i = 0; i < floorOf(0)->childCount(); ++i) names.push_back(floorOf(0)->getChild(i)->gameObject()->name());
    // Exactly one, since the five-part text also starts with id 1 and would make it two if it were
    // accepted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Chair-1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Chair-9"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Chair--1"), 0);
}

// Opening room n must hide each room above n. With n = 1, rooms 2 and 3 go dark while 0 and 1
// stay.
TEST_F(HouseTest, ChangeRoomShowsTheNewestRoomAndHidesTheRest) {
    struct Case {
        int open;
        bool shown[4];
    };
    // Rooms below the new one keep whatever state they had: here all start shown.
    const Case cases[] = {{0, {true, false, false, false}}, {1, {true, true, false, false}},
                          {2, {true, true, true, false}}, {3, {true, true, true, true}}};
    for (const Case& c : cases) {
        for (int r = 0; r < 4; ++r) room(r)->gameObject()->setActive(true);
        manager->ChangeRoom(c.open);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(roomShown(r), c.shown[r]) << "open " << c.open << " room " << r;
        // "Start Building" is not set here, so the room has its full size at once, unlike in the
        // reveal test below.
        EXPECT_EQ(room(c.open)->transform()->localScale(), (Vec3{1, 1, 1}));
    }
}

// With "Start Building" stored, ChangeRoom plays a sequence: the room shrinks to nothing, the
// camera flies over, the effect appears, the room pops in and the floor check is raised. The waits
// add up to 0.5, 1.05 and 2.05 seconds after the call.
TEST_F(HouseTest, TheRevealFliesToTheRoomAndPopsItIn) {
    engine::Prefs::setInt("Start Building", 1);
    manager->effect = engine::Template::find(std::string(scenes::kRevealEffectTemplate));
    std::vector<int> raised;
    hub->floorCheck.add([&](int r) { raised.push_back(r); });
    manager->ChangeRoom(2);
    EXPECT_EQ(room(2)->transform()->localScale(), (Vec3{0, 0, 0}));
    seconds(0.5f);
    EXPECT_GT(camera->transform()->position().x, 0);
    // The flight must keep the camera's depth; taking over the room's own z would change what the
    // camera sees.
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);
    seconds(0.55f);
    EXPECT_NEAR(camera->transform()->position().x, 28, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);
    EXPECT_EQ(engine::findObjectsOfType<engine::ParticleSystem>().size(), 1u);
    // The camera has arrived and the effect is out, but listeners are not told until the room has
    // popped in.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(room(2)->transform()->localScale(), (Vec3{0, 0, 0}));
    seconds(1.0f);
    EXPECT_EQ(room(2)->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(raised, std::vector<int>{2});
    // The key is used up, so a later start does not replay the reveal.
    EXPECT_FALSE(engine::Prefs::hasKey("Start Building"));
}

// Stored 7 becomes 3, the last of four rooms, and -2 becomes 0. The corrected number is also
// written back.
TEST_F(HouseTest, AStoredOpenRoomOutsideTheHouseIsClamped) {
    struct Case {
        int stored;
        int open;
    };
    for (const Case c : {Case{7, 3}, Case{-2, 0}}) {
        engine::Prefs::setInt("Open Room", c.stored);
        for (int r = 0; r < 4; ++r) room(r)->gameObject()->setActive(true);
        // The stored number is read when a manager starts, so each row starts a new one over the
        // same rooms.
        auto* next = engine::GameObject::create("House")->addComponent<MainManager>();
        next->listRooms = manager->listRooms;
        manager = next;
        step();
        EXPECT_EQ(engine::Prefs::getInt("Open Room"), c.open);
        EXPECT_TRUE(roomShown(c.open));
        // Room 3 is the last, so there is no room above it to check.
        if (c.open < 3) {
            EXPECT_FALSE(roomShown(c.open + 1));
        }
    }
}

// Id 0 shows both walls everywhere. Ids 1 and 2 each leave one wall of room 0 out, and id 3 shows
// only the two facing walls of rooms 1 and 2.
TEST_F(HouseTest, ChooseRoomWallTable) {
    struct Case {
        int id;
        // Walls 0 and 1 of rooms 0 to 3, from all hidden.
        bool shown[4][2];
    };
    const Case cases[] = {
        {0, {{true, true}, {true, true}, {true, true}, {true, true}}},
        {1, {{true, false}, {true, true}, {true, true}, {true, true}}},
        {2, {{false, true}, {true, true}, {true, true}, {true, true}}},
        {3, {{false, false}, {false, true}, {true, false}, {false, false}}},  // the last room keeps its state
        {5, {{false, false}, {false, false}, {false, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        // Everything starts hidden, so a false in the table covers both a wall that was hidden and
        // one that was left alone.
        for (int r = 0; r < 4; ++r)
            for (int w = 0; w < 2; ++w) wallOf(r, w)->parent()->gameObject()->setActive(false);
        manager->ChooseRoom(c.id);
        for (int r = 0; r < 4; ++r)
            for (int w = 0; w < 2; ++w) EXPECT_EQ(wallShown(r, w), c.shown[r][w]) << "id " << c.id << " room " << r << " wall " << w;
    }
}

// Slot 2 needs three entries: an album of two grows by one, and an album of three is left as it
// is.
TEST_F(HouseTest, SetCurrentDressModelGrowsTheAlbumToTheSlot) {
    struct Case {
        int entries;
        int after;
    };
    for (const Case c : {Case{2, 3}, Case{3, 3}}) {
        // The album is shared, so entries from the previous row would otherwise count in this one.
        Game::DataAlbum::datas().clear();
        while (Game::CharacterHelper::GetCount() < c.entries) Game::CharacterHelper::Add();
        manager->SetCurrentDressModel(2);
        EXPECT_EQ(Game::CharacterHelper::GetCount(), c.after);
        EXPECT_EQ(Game::DataAlbum::index(), 2);
    }
}

// Adds buttons for rooms 1 to 3, so buttons[1] belongs to room 2. Room 1 is stored as open.
class RoomButtonTest : public HouseTest {
protected:
    RoomButtonTest() {
        engine::Prefs::setInt("Open Room", 1);
        for (int r = 1; r <= 3; ++r) {
            auto* go = engine::GameObject::create("OpenRoom" + std::to_string(r));
            go->addComponent<engine::BoxCollider2D>();
            auto* b = go->addComponent<OpenRoomBtn>();
            b->roomid = r;
            buttons.push_back(b);
        }
        // The buttons start here, after their roomid and the stored open room are set, since both
        // decide which of them show.
        step();
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* b : buttons) out.push_back(b->gameObject()->activeSelf());
        return out;
    }
    std::vector<OpenRoomBtn*> buttons;
};

// With room 1 open only room 2's button shows. Once the ad has been watched, room 2 is stored and
// shown, and the offer moves on to room 3.
TEST_F(RoomButtonTest, OnlyTheNextRoomsButtonShowsAndAWatchedAdOpensIt) {
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    script(engine::services::AdFormat::Rewarded).shows.push_back(closesAfter(1.0f));
    startWithFreeTimings();
    buttons[1]->OnPress();
    // Longer than the one-second ad, so its reward has arrived by the checks.
    runFor(1.5f);
    EXPECT_EQ(engine::Prefs::getInt("Open Room"), 2);
    EXPECT_EQ(adLogs()[0], "REWARDED/SHOW/menu_inmap_btnopenroom");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(roomShown(2));
    EXPECT_FALSE(roomShown(3));
}

// No ad loads, so the press must change neither the stored room nor the buttons, and must not
// leave a reveal waiting for the next start.
TEST_F(RoomButtonTest, AFailedAdLeavesTheRoomClosed) {
    script(engine::services::AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    buttons[1]->OnPress();
    runFor(1.5f);
    EXPECT_EQ(engine::Prefs::getInt("Open Room"), 1);
    EXPECT_FALSE(engine::Prefs::hasKey("Start Building"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

class MenuTest : public HomeTest {};

TEST_F(MenuTest, NoticesAndTheSettingsPanelsTimings) {
    engine::Prefs::setInt("lootedProp", 1);
    auto* store = engine::GameObject::create("DataManager");
    store->setActive(false);
    auto* data = store->addComponent<DataManager>();
    auto* go = engine::GameObject::create("Menu");
    // Kept inactive until its fields are filled, because the menu uses them when it starts.
    go->setActive(false);
    auto* menu = go->addComponent<MenuCanvas>();
    menu->data = data;
    menu->newDecorNotice = engine::ui::createUIObject("Decor", canvas_)->gameObject();
    menu->newDressNotice = engine::ui::createUIObject("Dress", canvas_)->gameObject();
    menu->bg = engine::ui::createUIObject("Bg", canvas_)->gameObject()->addComponent<engine::Image>();
    menu->bg->gameObject()->setActive(false);
    menu->bg->setColor({0, 0, 0, 0});
    menu->popUp = engine::ui::createUIObject("Panel", canvas_);
    menu->popUp->setLocalScale({0, 0, 0});
    go->setActive(true);
    step();
    // Only "lootedProp" is stored, so the decor notice goes away while the dress notice stays.
    EXPECT_FALSE(menu->newDecorNotice->activeSelf());
    EXPECT_TRUE(menu->newDressNotice->activeSelf());

    menu->OpenSetting();
    EXPECT_TRUE(menu->bg->gameObject()->activeSelf());
    seconds(0.2f);
    EXPECT_EQ(menu->popUp->localScale().x, 0) << "the panel waits 0.25 s";
    // Now 0.55 s after opening: the background has reached half opacity. The panel, which started
    // later, is checked at 0.8 s.
    seconds(0.35f);
    EXPECT_NEAR(menu->bg->color().a, 0.5f, 1e-3f);
    seconds(0.25f);
    EXPECT_NEAR(menu->popUp->localScale().x, 1, 1e-3f);

    menu->CloseSetting();
    // Closing runs the panel down first and keeps the background active until it is done, here
    // between 0.6 and 1.05 s.
    seconds(0.6f);
    EXPECT_LT(menu->popUp->localScale().x, 1);
    EXPECT_TRUE(menu->bg->gameObject()->activeSelf());
    seconds(0.45f);
    EXPECT_NEAR(menu->popUp->localScale().x, 0, 1e-3f);
    EXPECT_FALSE(menu->bg->gameObject()->activeSelf());
}

}  // namespace
