/*
 * Drives the characters that visit the house through their pointer handlers and simulated time,
 * then checks how they move, sort and animate. A walker follows a path until it is pressed; where
 * it is let go decides whether it rejoins the path, wanders in a room or stays held. Mission
 * characters answer a press by raising an event on the hub instead of being dragged. The helpers
 * spawn a character, wire its fields and run one step before a test touches it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "_Scriptable/ModeLevelData.h"
#include "engine/path/path_curve.h"
#include "engine/physics2d/collider2d.h"
#include "engine/store/prefs.h"
#include "game/home_fixture.h"

namespace {

using engine::Vec3;
using home_test::HomeTest;
using Moving = NPCsUtilitis::MovingType;

class VisitorTest : public HomeTest {
protected:
    VisitorTest() {
        // Touches are ignored at stage 1, so the fixture starts at 2. The test for the earlier
        // stage overrides this before it spawns anything.
        engine::Prefs::setInt("Tutorial", 2);
        makeHouse();
        // A walk along y -3 from x -5 to 5, below the floors.
        auto* go = engine::GameObject::create("Path");
        path = go->addComponent<engine::PathCurve>();
        path->setPoints({{-5, -3, 0}, {5, -3, 0}});
    }

    NPCsUtilitis* walker(Vec3 at = {-5, -3, 0}) {
        auto* npc = spawn(scenes::kWalkerTemplate, at)->getComponent<NPCsUtilitis>();
        // Wired between the spawn and the step, so the character has its path from its first frame
        // on.
        npc->pathCreator = path;
        step();
        return npc;
    }
    NPCsUtilitis* missionCharacter(bool withLevel) {
        auto* npc = spawn(scenes::kMissionCharacterTemplate, {6, 1, 0})->getComponent<NPCsUtilitis>();
        if (withLevel) npc->level = std::make_shared<ModeLevelData>();
        step();
        return npc;
    }
    static engine::PointerEventData at(engine::Vec2 screen) {
        engine::PointerEventData e;
        e.position = screen;
        return e;
    }
    void press(NPCsUtilitis* npc) {
        auto e = at(screenAt(npc->transform()->position().x, npc->transform()->position().y));
        npc->OnPointerDown(e);
    }
    // Carries a held character to a world point and lets go.
    void dropAt(NPCsUtilitis* npc, Vec3 point) {
        // No drag events are sent: the transform is moved directly, and the release event carries
        // the screen point of the same place so that the two agree.
        npc->transform()->setPosition(point);
        auto e = at(screenAt(point.x, point.y));
        npc->OnPointerUp(e);
    }

    engine::PathCurve* path = nullptr;
};

TEST_F(VisitorTest, AWalkerFollowsItsPathFacingTheWayItGoes) {
    NPCsUtilitis* npc = walker();
    EXPECT_EQ(npc->movingType, Moving::Path);
    EXPECT_EQ(order(npc->character.get()), 5000);
    EXPECT_EQ(clip(npc->character.get()), "Move");
    // The walk covers one unit a second: 2 s take it from x -5 to -3.
    seconds(2);
    EXPECT_NEAR(npc->transform()->position().x, -3, 0.05f);
    EXPECT_EQ(npc->transform()->localScale().x, 1);
    npc->endOfPathInstruction = engine::EndOfPathInstruction::Reverse;
    // The path is 10 long, so this step puts the walker near x 4.9. Reverse then folds 10.5 back
    // to 9.5, about x 4.5, and the move to the left flips the scale to -1.
    npc->distanceTravelled = 9.9f;
    step();
    npc->distanceTravelled = 10.5f;  // past the far end it turns back
    step();
    EXPECT_EQ(npc->transform()->localScale().x, -1);
    EXPECT_FALSE(npc->countdownRunning());
}

TEST_F(VisitorTest, StateTable) {
    struct Case {
        const char* what;
        Vec3 drop;
        Moving after;
        bool countdown;
    };
    // A collider on layer 3 that belongs to no room. Let go over it, the walker neither rejoins
    // its path nor starts to wander, but stays in the dragging state.
    auto* fence = engine::GameObject::create("Fence");
    fence->setLayer(3);
    fence->transform()->setPosition({8, -4, 0});
    fence->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    const Case cases[] = {
        {"nothing under it", {2, -1, 0}, Moving::Path, false},
        {"room 0's floor", {1, 2, 0}, Moving::Patrolling, true},
        {"another floor-layer collider", {8, -4, 0}, Moving::Dragging, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPCsUtilitis* npc = walker();
        press(npc);
        EXPECT_EQ(npc->movingType, Moving::Dragging);
        EXPECT_FALSE(npc->agent->enabled());
        EXPECT_EQ(order(npc->character.get()), 5000);
        EXPECT_EQ(clip(npc->character.get()), "Pose_Hold");
        dropAt(npc, c.drop);
        EXPECT_EQ(npc->movingType, c.after);
        EXPECT_EQ(npc->countdownRunning(), c.countdown);
        if (c.after == Moving::Patrolling) {
            EXPECT_EQ(npc->roomId, 0);
            EXPECT_TRUE(npc->agent->enabled());
            press(npc);
            EXPECT_EQ(npc->movingType, Moving::Dragging) << "a wanderer can be picked up again";
            EXPECT_FALSE(npc->countdownRunning());
        }
        // Each case gets a new walker; the step clears the old one away before the next is spawned
        // at the same start.
        engine::destroy(npc->gameObject());
        step();
    }
}

TEST_F(VisitorTest, LetGoOffTheFloorsItRejoinsItsPathAtTheNearestPoint) {
    NPCsUtilitis* npc = walker();
    press(npc);
    dropAt(npc, {2, -1, 0});
    // The nearest path point to (2, -1) is (2, -3), which lies 2 - (-5) = 7 along the path. One
    // more second brings it to 8, which is x 3.
    EXPECT_NEAR(npc->distanceTravelled, 7, 1e-3f);
    seconds(1);
    EXPECT_NEAR(npc->transform()->position().x, 3, 0.05f);
    EXPECT_NEAR(npc->transform()->position().y, -3, 1e-3f);
}

TEST_F(VisitorTest, AWandererStepsAboutEveryFiveOrSixSecondsSortedInItsRoom) {
    NPCsUtilitis* npc = walker();
    press(npc);
    dropAt(npc, {0, 2, 0});
    EXPECT_EQ(clip(npc->character.get()), "Idle");
    // Nothing may happen by 4.9 s, and by 6.1 s the wait must be over, which brackets a countdown
    // of five to six seconds.
    seconds(4.9f);
    EXPECT_FALSE(npc->moving);
    seconds(1.2f);
    ASSERT_TRUE(npc->moving);
    // The target is an offset from where the wanderer stands, from -2 to 1 on each axis: from (0,
    // 2) it lies within x -2 to 1 and y 0 to 3.
    Vec3 d = npc->target - Vec3{0, 2, 0};
    EXPECT_TRUE(d.x >= -2 && d.x <= 1 && d.y >= -2 && d.y <= 1);
    EXPECT_EQ(clip(npc->character.get()), "Move");
    // Sorted by its height: it stands at world y 2, which is local y 2 of room 0.
    npc->transform()->setPosition({0, 2, 0});
    step();
    // That is 2458, below the 5000 used on the path and while held, so a carried character is
    // drawn with a higher order than one standing in the room.
    EXPECT_EQ(order(npc->character.get()), 2700 - 242);
}

TEST_F(VisitorTest, AMissionCharacterRaisesItsMissionAndNeverMoves) {
    NPCsUtilitis* npc = missionCharacter(true);
    EXPECT_TRUE(npc->missionNotice->activeSelf());
    EXPECT_FALSE(npc->dialogueNotice->activeSelf());
    EXPECT_TRUE(npc->countdownRunning());
    std::vector<bool> raised;
    hub->npcPick.add([&](Game::CostumeSet&, bool mission, NPCsUtilitis* who, const std::vector<DialogueText>&) {
        EXPECT_EQ(who, npc);
        raised.push_back(mission);
    });
    press(npc);
    // The same press means something else after this call: the first raises the event with the
    // mission flag true, the second with false, and the two notices swap.
    npc->DoneMission();
    press(npc);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(npc->missionNotice->activeSelf());
    EXPECT_TRUE(npc->dialogueNotice->activeSelf());
    EXPECT_EQ(npc->movingType, Moving::Path) << "not dragged";
}

TEST_F(VisitorTest, AMissionCharacterWithoutItsLevelIgnoresTouches) {
    NPCsUtilitis* npc = missionCharacter(false);
    int raised = 0;
    hub->npcPick.add([&](Game::CostumeSet&, bool, NPCsUtilitis*, const std::vector<DialogueText>&) { ++raised; });
    engine::Log::Capture log;
    press(npc);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has no level record"), 1);
}

TEST_F(VisitorTest, BeforeTheSecondTutorialStageTouchesDoNothing) {
    engine::Prefs::setInt("Tutorial", 1);
    NPCsUtilitis* npc = walker();
    NPCsUtilitis* mission = missionCharacter(true);
    int raised = 0;
    hub->npcPick.add([&](Game::CostumeSet&, bool, NPCsUtilitis*, const std::vector<DialogueText>&) { ++raised; });
    press(npc);
    press(mission);
    EXPECT_EQ(npc->movingType, Moving::Path);
    EXPECT_EQ(raised, 0);
}

TEST_F(VisitorTest, EmotesComeEveryThreeToNineSeconds) {
    NPCsUtilitis* npc = missionCharacter(true);
    bool emoted = false;
    // Looks every 0.1 s for up to 10 s, past the longest wait of 9 s, and stops at the first clip
    // whose name starts with "Emo_". The inner check ends at 2.8 s to keep a margin below the 3 s
    // minimum.
    for (int i = 0; i < 100 && !emoted; ++i) {
        seconds(0.1f);
        emoted = clip(npc->character.get()).rfind("Emo_", 0) == 0;
        if (i < 28) {
            EXPECT_FALSE(emoted) << "no emote within 3 s";
        }
    }
    EXPECT_TRUE(emoted);
}

}  // namespace
