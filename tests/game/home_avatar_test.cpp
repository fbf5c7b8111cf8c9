/*
 * Puts an avatar in a house of numbered rooms and checks how it sorts, idles, walks, is carried
 * and lands. avatarIn places it at a position local to a room, and the tests then either let time
 * run with step and seconds or call its methods directly. Pointer input goes through the injector
 * where the event system matters; elsewhere OnPress and OnRelease are called by hand with the
 * transform moved between them. Results are read from the sprite order, the clip, the agent, the
 * countdown and the parent room.
 */
#include <gtest/gtest.h>

#include "_Scripts/System/ItemRoom.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/home_fixture.h"

namespace {

using engine::Vec3;
using home_test::HomeTest;

class AvatarTest : public HomeTest {
protected:
    // Googletest constructs a new fixture for each test, so the rooms exist before a test body
    // starts and no test inherits a changed house.
    AvatarTest() { makeHouse(); }

    // A rebuilt prop on the floor layer at a world point.
    engine::GameObject* prop(Zet::PropClass pClass, int side, Vec3 at, int order) {
        auto* go = engine::GameObject::create(Zet::enumName(pClass) + "-0");
        go->transform()->setPosition(at);
        go->setLayer(3);
        go->addComponent<engine::SpriteRenderer>()->setSortingOrder(order);
        // The unit box is centred on the prop, so a drop at the prop's own position falls inside
        // it.
        go->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
        auto* item = go->addComponent<ItemRoom>();
        item->pClass = pClass;
        item->flip = side;
        return go;
    }
};

TEST_F(AvatarTest, SortsByHeightOverItsRoomsBase) {
    struct Case {
        int room;
        float y;
        // Each unit of height takes 121 off the room's base. Room 1 has base 1700, so y 2 gives
        // 1700 - 242 = 1458; room 3 has base 700, so y -1 gives 821.
        int order;
    };
    // The height factor is cut toward zero: 0.004 units keep the base, -0.01 adds one.
    const Case cases[] = {{1, 2.0f, 1458}, {0, 2.0f, 2458}, {3, -1.0f, 821}, {2, 0.004f, 1700}, {2, -0.01f, 1701}};
    MainCharacter* avatar = avatarIn(0, {});
    for (const Case& c : cases) {
        avatar->transform()->setParent(room(c.room)->transform());
        avatar->transform()->setLocalPosition({0, c.y, 0});
        avatar->ChangeLayer();
        EXPECT_EQ(order(avatar->character.get()), c.order) << "room " << c.room << " y " << c.y;
    }
    // With no room above it there is no base to count from, so ChangeLayer must leave the 1701 of
    // the last case.
    avatar->transform()->setParent(nullptr);
    avatar->ChangeLayer();
    EXPECT_EQ(order(avatar->character.get()), 1701) << "outside the house the order stays";
}

TEST_F(AvatarTest, IdlesThenCountsDownToAnEmoteOrAWalkAndGoesOn) {
    MainCharacter* avatar = avatarIn(0, {0, 2, 0});
    EXPECT_TRUE(avatar->agent->updateRotation() == false && avatar->agent->updateUpAxis() == false);
    EXPECT_EQ(clip(avatar->character.get()), "Idle");
    // The two checks bracket a wait of two seconds: no countdown at 1.9 s, a running one at 2.1 s.
    seconds(1.9f);
    EXPECT_FALSE(avatar->countdownRunning());
    seconds(0.2f);
    EXPECT_TRUE(avatar->countdownRunning());
    // Countdowns of 3 to 5 s: within 40 s it has walked or emoted several times, and still counts.
    bool walked = false, emoted = false;
    // The state is sampled every tenth of a second because a walk or an emote may be over before
    // the 40 s are up.
    for (int i = 0; i < 40 * 10; ++i) {
        seconds(0.1f);
        walked = walked || avatar->moving || clip(avatar->character.get()) == "Move";
        emoted = emoted || clip(avatar->character.get()).rfind("Emo_", 0) == 0;
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(emoted);
    EXPECT_TRUE(avatar->countdownRunning());
}

TEST_F(AvatarTest, AWalkGoesAFewUnitsAndFacesItsTarget) {
    MainCharacter* avatar = avatarIn(0, {0, 2, 0});
    for (int i = 0; i < 30; ++i) {
        // The start is read before the call, since the range applies to the distance from where
        // this walk begins, not from the room's origin.
        Vec3 from = avatar->transform()->position();
        avatar->AutoPatrolling();
        Vec3 d = avatar->target - from;
        EXPECT_TRUE(d.x >= -3 && d.x <= 2 && d.y >= -3 && d.y <= 2 && d.z == 0) << d.x << ", " << d.y;
        // A target straight above or below has d.x 0 and counts as facing right.
        EXPECT_EQ(avatar->transform()->localScale().x, d.x < 0 ? -1.0f : 1.0f);
        EXPECT_TRUE(avatar->moving);
        EXPECT_EQ(clip(avatar->character.get()), "Move");
    }
}

TEST_F(AvatarTest, PickedUpItFollowsThePointerAboveEverything) {
    MainCharacter* avatar = avatarIn(0, {1, 1, 0});
    seconds(2.5f);
    ASSERT_TRUE(avatar->countdownRunning());
    // Mirrored beforehand, so that the scale of 1 expected below proves the pick-up turns it back.
    avatar->transform()->setLocalScale({-1, 1, 1});
    // Pressed half a unit to the right of its feet, through the event system.
    engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, screenAt(1.5f, 1.5f));
    step();
    EXPECT_TRUE(avatar->isDragging);
    EXPECT_FALSE(avatar->agent->enabled());
    EXPECT_FALSE(avatar->countdownRunning());
    EXPECT_EQ(avatar->transform()->localScale().x, 1);
    EXPECT_EQ(order(avatar->character.get()), 5000);
    EXPECT_EQ(clip(avatar->character.get()), "Pose_Hold");
    engine::InputInjector::pointerMove(engine::pointer_id::kMouseLeft, screenAt(3.5f, 2.5f));
    step();
    // The distance between the press and the avatar is kept: pressed at (1.5, 1.5) while standing
    // at (1, 1), it trails the pointer by (0.5, 0.5), so (3.5, 2.5) puts it at (3, 2).
    EXPECT_NEAR(avatar->transform()->position().x, 3, 1e-4f);
    EXPECT_NEAR(avatar->transform()->position().y, 2, 1e-4f);
    EXPECT_NEAR(avatar->transform()->position().z, 0, 1e-4f);
}

TEST_F(AvatarTest, FourWaysToLand) {
    // Room 0's floor spans x -5..5 and y 0..4; a bed and a chair stand on it, and a bare collider
    // of the floor layer stands in the open.
    prop(Zet::PropClass::Bed, 1, {-3, 2, 0}, 1800);
    prop(Zet::PropClass::Chair, 0, {3, 2, 0}, 1700);
    auto* bare = engine::GameObject::create("Fence");
    bare->setLayer(3);
    bare->transform()->setPosition({0, -3, 0});
    bare->addComponent<engine::BoxCollider2D>()->setSize({1, 1});

    struct Case {
        const char* what;
        Vec3 drop;
        Vec3 landed;
        // A negative value means the order is not checked for that case.
        int order;
        bool walking;  // agent on and the idle countdown running
    };
    // A refused drop must bring the avatar back here, with the order of that height: 1700 - 121 =
    // 1579.
    const Vec3 start{14, 1, 0};  // in room 1 at local y 1
    const Case cases[] = {
        {"room 0's floor", {1, 3, 0}, {1, 3, 0}, 2700 - 363, true},
        {"a bed", {-3, 2, 0}, {-3, 1.5f, 0}, 1871, false},
        {"a chair", {3, 2, 0}, start, 1700 - 121, true},
        {"nothing", {0, -4.5f, 0}, start, 1700 - 121, true},
        {"a bare collider", {0, -3, 0}, {0, -3, 0}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainCharacter* avatar = avatarIn(1, {0, 1, 0});
        // Long enough for the countdown to be running before the press, so a landing that leaves
        // it off has really stopped it.
        seconds(2.5f);
        int raised = -1;
        auto token = hub->floorCheck.add([&](int room) { raised = room; });
        avatar->OnPress(screenAt(0, 0));
        // Setting the position stands in for the drag; OnRelease then judges the landing from
        // where the avatar is.
        avatar->transform()->setPosition(c.drop);
        avatar->OnRelease();
        EXPECT_FALSE(avatar->isDragging);
        EXPECT_NEAR((avatar->transform()->position() - c.landed).length(), 0, 1e-4f);
        if (c.order >= 0) {
            EXPECT_EQ(order(avatar->character.get()), c.order);
        }
        EXPECT_EQ(avatar->agent->enabled(), c.walking);
        EXPECT_EQ(avatar->countdownRunning(), c.walking);
        // Only a landing on a room's floor raises the event; -1 shows that the listener was not
        // called.
        EXPECT_EQ(raised, std::string(c.what) == "room 0's floor" ? 0 : -1);
        if (raised == 0) {
            EXPECT_EQ(avatar->transform()->parent(), room(0)->transform());
            EXPECT_EQ(avatar->room.get(), room(0));
        }
        // The listener refers to this pass's local variable, so it has to go before the next pass
        // adds its own.
        hub->floorCheck.remove(token);
        engine::destroy(avatar->gameObject());
        step();
    }
}

TEST_F(AvatarTest, ABedOnItsMirroredSideMirrorsTheSleeper) {
    // Side 3 is the mirrored one here, and the sleeper takes it over as a scale of -1.
    prop(Zet::PropClass::Bed, 3, {-3, 2, 0}, 1800);
    MainCharacter* avatar = avatarIn(0, {0, 1, 0});
    avatar->OnPress(screenAt(0, 1));
    avatar->transform()->setPosition({-3, 2, 0});
    avatar->OnRelease();
    EXPECT_EQ(avatar->transform()->localScale().x, -1);
    EXPECT_EQ(clip(avatar->character.get()), "Pose_Lie");
}

TEST_F(AvatarTest, TouchingAFloorPutsTheAvatarThere) {
    MainCharacter* avatar = avatarIn(1, {0, 1, 0});
    int raised = -1;
    hub->floorCheck.add([&](int room) { raised = room; });
    // The avatar stands in room 1, so this press hits room 0's floor and not the avatar.
    engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, screenAt(-2, 3));
    step();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(avatar->transform()->parent(), room(0)->transform());
    EXPECT_EQ(avatar->room.get(), room(0));
    EXPECT_NEAR((avatar->transform()->position() - Vec3{-2, 3, 0}).length(), 0, 1e-4f);
    EXPECT_EQ(order(avatar->character.get()), 2700 - 363);
    EXPECT_TRUE(avatar->agent->enabled());
    EXPECT_EQ(clip(avatar->character.get()), "Idle");

    // Not while it is carried.
    avatar->OnPress(screenAt(-2, 3));
    // Were the press obeyed, the avatar would jump to x 2; it has to stay at -2.
    room(0)->getComponentInChildren<FloorCheck>()->OnPress(screenAt(2, 1));
    EXPECT_NEAR(avatar->transform()->position().x, -2, 1e-4f);
}

}  // namespace
