// The per-scene event hub: which hub is reached, how raises reach callbacks, and the scene loaders.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "_Scripts/System/EventManager.h"
#include "engine/core/core.h"
#include "support/engine_fixture.h"

namespace {

using Zet::PropClass;

// Boots an engine whose scenes contain nothing but an event hub, so that a hub can be followed
// from one scene load to the next.
class EventHubTest : public testing_support::EngineTest {
protected:
    EventHubTest() {
        engine::Log::setEcho(false);
        // Each scene builder makes one hub and appends it here, so back() is the hub of the scene
        // built last. Entries of scenes already left stay in the list, which is why later tests
        // compare with back() and not with a fixed index.
        for (const char* name : {"Start", "MainScene", "DecorScene", "CleanerScene", "LevelScene", "Game", "RoomSort"})
            engine().scenes().add(name, [this] { sceneHubs.push_back(engine::GameObject::create("EventManager")->addComponent<EventManager>()); });
        engine().boot();
    }

    std::string activeScene() { return engine().scenes().activeScene().name; }

    std::vector<EventManager*> sceneHubs;
};

TEST_F(EventHubTest, TheSceneHubIsTheInstance) {
    ASSERT_EQ(sceneHubs.size(), 1u);
    EXPECT_EQ(EventManager::instance(), sceneHubs[0]);
}

TEST_F(EventHubTest, ASecondHubInTheSceneStaysInert) {
    // The second hub is a working component, but it does not take over as the instance. Raising
    // its drop reaches its own list, which is empty, and not the callbacks added through the
    // instance.
    auto* second = engine::GameObject::create("Second")->addComponent<EventManager>();
    frames(1);
    EXPECT_EQ(EventManager::instance(), sceneHubs[0]);
    int reached = 0;
    EventManager::instance()->drop.add([&] { ++reached; });
    second->Drop();
    EXPECT_EQ(reached, 0);
    EventManager::instance()->Drop();
    EXPECT_EQ(reached, 1);
}

TEST_F(EventHubTest, WithoutALiveHubThereIsNoInstanceUntilTheNextOneIsCreated) {
    engine::destroy(sceneHubs[0]->gameObject());
    // A frame passes before the destroyed hub is checked. The next hub, in contrast, is the
    // instance as soon as addComponent returns.
    frames(1);
    EXPECT_EQ(EventManager::instance(), nullptr);
    auto* next = engine::GameObject::create("Next")->addComponent<EventManager>();
    EXPECT_EQ(EventManager::instance(), next);
}

TEST_F(EventHubTest, EveryRaiseOperationRaisesItsOwnEvent) {
    EventManager& hub = *EventManager::instance();
    // Pairs a way to subscribe to one event with the operation that should raise it, so that one
    // loop can check all the events without payload.
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> subscribe;
        std::function<void()> raise;
    };
    // The returned function refers to the hub's own event, not to a copy, so the hub must outlive
    // the list of cases.
    auto on = [](engine::Event<>& e) { return [&e](std::function<void()> f) { e.add(std::move(f)); }; };
    const std::vector<Case> cases = {
        {"loadingSfx", on(hub.loadingSfx), [&] { hub.LoadingSFX(); }},
        {"openRoom", on(hub.openRoom), [&] { hub.OpenRoom(); }},
        {"drop", on(hub.drop), [&] { hub.Drop(); }},
        {"openWallCanvas", on(hub.openWallCanvas), [&] { hub.OpenWallCanvas(); }},
        {"closeOptionCanvas", on(hub.closeOptionCanvas), [&] { hub.CloseOptionCanvas(); }},
        {"increaseProgress", on(hub.increaseProgress), [&] { hub.IncreaseProgress(); }},
        {"rotate", on(hub.rotate), [&] { hub.Rotate(); }},
        {"clear", on(hub.clear), [&] { hub.Clear(); }},
        {"clearAll", on(hub.clearAll), [&] { hub.ClearAll(); }},
        {"place", on(hub.place), [&] { hub.Place(); }},
        {"offCanvas", on(hub.offCanvas), [&] { hub.OffCanvas(); }},
        {"save", on(hub.save), [&] { hub.Save(); }},
        {"trashClick", on(hub.trashClick), [&] { hub.TrashClick(); }},
        {"clearAllTrash", on(hub.clearAllTrash), [&] { hub.ClearAllTrash(); }},
        {"openTile", on(hub.openTile), [&] { hub.OpenTile(); }},
        {"openPaint", on(hub.openPaint), [&] { hub.OpenPaint(); }},
        {"unPickObject", on(hub.unPickObject), [&] { hub.UnPickObject(); }},
        {"cleanModeDone", on(hub.cleanModeDone), [&] { hub.CleanModeDone(); }},
        {"rewardProp", on(hub.rewardProp), [&] { hub.RewardProp(); }},
    };
    std::vector<std::string> heard;
    // All callbacks are added before the first raise. An operation that raises the wrong event, or
    // a second one besides its own, then shows up as a wrong or extra name.
    for (const Case& c : cases) c.subscribe([&heard, name = c.name] { heard.push_back(name); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the comparison sees just what this one raise caused.
        heard.clear();
        c.raise();
        EXPECT_EQ(heard, std::vector<std::string>{c.name});
    }
}

TEST_F(EventHubTest, PayloadsReachTheCallbacks) {
    EventManager& hub = *EventManager::instance();
    std::vector<std::string> heard;
    // Each callback writes its event name and payload to one list, so the single comparison at the
    // end checks the values, the order and that nothing was raised twice.
    auto note = [&](std::string what) { heard.push_back(std::move(what)); };
    engine::GameObject* prop = engine::GameObject::create("Prop");
    hub.drag.add([&](engine::GameObject* o) { note("drag " + o->name()); });
    hub.chooseObject.add([&](engine::GameObject* o) { note("chooseObject " + o->name()); });
    hub.notEnoughMoney.add([&](engine::GameObject* o) { note("notEnoughMoney " + o->name()); });
    hub.nextPhase.add([&](int v) { note("nextPhase " + std::to_string(v)); });
    hub.chooseOption.add([&](int v) { note("chooseOption " + std::to_string(v)); });
    hub.saveOption.add([&](int v) { note("saveOption " + std::to_string(v)); });
    hub.floorCheck.add([&](int v) { note("floorCheck " + std::to_string(v)); });
    hub.changeRoom.add([&](int v) { note("changeRoom " + std::to_string(v)); });
    hub.dialogue.add([&](int v) { note("dialogue " + std::to_string(v)); });
    hub.addGem.add([&](int v) { note("addGem " + std::to_string(v)); });
    hub.tabClick.add([&](PropClass c) { note("tabClick " + Zet::enumName(c)); });
    hub.itemBtnClick.add([&](PropClass c, int id) { note("itemBtnClick " + Zet::enumName(c) + " " + std::to_string(id)); });
    // The pointer may be null: picking nothing still raises the event, and the callback has to
    // cope with it.
    hub.pickObject.add([&](DraggableObject* o) { note(o ? "pickObject some" : "pickObject none"); });

    hub.Drag(prop);
    hub.ChooseObject(prop);
    hub.NotEnoughMoney(prop);
    // The phase travels as a plain int; Phase_Paint arrives as 2.
    hub.NextPhase(static_cast<int>(Zet::GameplayPhase::Phase_Paint));
    hub.ChooseOption(4);
    hub.SaveOption(6);
    hub.FloorCheck(3);
    hub.ChangeRoom(1);
    hub.OpenDialouge(5);
    hub.RewardAddGem(250);
    hub.TabClick(PropClass::Carpet);
    hub.ItemButtonClick(PropClass::Toilet, 2);
    hub.PickObject(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"drag Prop", "chooseObject Prop", "notEnoughMoney Prop", "nextPhase 2",
                                               "chooseOption 4", "saveOption 6", "floorCheck 3", "changeRoom 1", "dialogue 5",
                                               "addGem 250", "tabClick Carpet", "itemBtnClick Toilet 2", "pickObject none"}));
}

TEST_F(EventHubTest, AVisitingCharacterPickCarriesItsOutfitMissionAndLines) {
    EventManager& hub = *EventManager::instance();
    Game::CostumeSet skin;
    const std::vector<DialogueText> lines{{"Emma", "Hello"}};
    // The address is kept rather than a copy, so the check below proves that the callback gets the
    // caller's own outfit object.
    Game::CostumeSet* seenSkin = nullptr;
    bool seenMission = false;
    std::vector<DialogueText> seenLines;
    hub.npcPick.add([&](Game::CostumeSet& s, bool mission, NPCsUtilitis* who, const std::vector<DialogueText>& l) {
        seenSkin = &s;
        seenMission = mission;
        EXPECT_EQ(who, nullptr);
        seenLines = l;
    });
    hub.ChooseNPC(skin, true, nullptr, lines);
    EXPECT_EQ(seenSkin, &skin);
    EXPECT_TRUE(seenMission);
    EXPECT_EQ(seenLines, lines);
}

TEST_F(EventHubTest, OpeningADialogueWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(EventManager::instance()->OpenDialouge(5));
    // Starts at a value that no raise here sends, so the 5 must come from the callback.
    int heard = -1;
    EventManager::instance()->dialogue.add([&](int id) { heard = id; });
    EventManager::instance()->OpenDialouge(5);
    EXPECT_EQ(heard, 5);
}

TEST_F(EventHubTest, ADirectRaiseOfTheListActsLikeTheRaiseOperation) {
    std::vector<int> rooms;
    EventManager::instance()->floorCheck.add([&](int room) { rooms.push_back(room); });
    EventManager::instance()->FloorCheck(2);
    // Callers may raise the public event directly; the subscriber cannot tell the difference and
    // hears room 2 twice.
    EventManager::instance()->floorCheck.raise(2);
    EXPECT_EQ(rooms, (std::vector<int>{2, 2}));
}

TEST_F(EventHubTest, CallbacksRunInOrderAndChangesDuringARaiseCountFromTheNext) {
    EventManager& hub = *EventManager::instance();
    std::vector<std::string> order;
    // Declared before the first callback, which captures it by reference, and filled in once the
    // second callback has been added.
    engine::ListenerToken second = 0;
    hub.rotate.add([&] {
        order.push_back("first");
        // Removing and adding while the raise is running does not touch that raise: the second
        // callback is still called and the late one is not.
        hub.rotate.remove(second);
        hub.rotate.add([&] { order.push_back("late"); });
    });
    second = hub.rotate.add([&] { order.push_back("second"); });
    hub.Rotate();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    // Now the removal and the addition count. The first callback removes the same token again,
    // which must do no harm, and adds another late callback, which again waits for the next raise,
    // so "late" is heard once.
    hub.Rotate();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventHubTest, EachLoaderRaisesItsEventThenLoadsItsScene) {
    // Member pointers let one loop call each loader and subscribe to its event on whichever hub is
    // current.
    struct Case {
        void (EventManager::*loader)();
        engine::Event<> EventManager::*event;
        const char* scene;
    };
    const Case cases[] = {
        {&EventManager::LoadingMain, &EventManager::loadingMain, "MainScene"},
        {&EventManager::LoadingDecor, &EventManager::loadingDecor, "DecorScene"},
        {&EventManager::LoadingCleaner, &EventManager::loadingCleaner, "CleanerScene"},
        {&EventManager::LoadingLevel, &EventManager::loadingLevel, "LevelScene"},
        {&EventManager::LoadingDress, &EventManager::loadingDress, "Game"},
        {&EventManager::LoadingPuzzle, &EventManager::loadingPuzzle, "RoomSort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Fetched anew for each case, because the load in the previous round replaced the hub
        // along with its scene.
        EventManager* hub = EventManager::instance();
        ASSERT_NE(hub, nullptr);
        // Stays empty if the event is never raised, which the comparison with the old scene's name
        // then catches.
        std::string sceneWhenRaised;
        (hub->*c.event).add([&] { sceneWhenRaised = activeScene(); });
        const auto before = activeScene();
        (hub->*c.loader)();
        // The event has to be raised while the old scene is still active, so that its subscribers
        // can act before it goes.
        EXPECT_EQ(sceneWhenRaised, before);
        // The load takes effect within the next frame; after that both the active scene and the
        // instance must be the new ones.
        frames(1);
        EXPECT_EQ(activeScene(), c.scene);
        EXPECT_EQ(EventManager::instance(), sceneHubs.back());
    }
}

TEST_F(EventHubTest, ANewSceneHasAFreshHubWithNoOldSubscriptions) {
    int reached = 0;
    EventManager::instance()->drop.add([&] { ++reached; });
    EventManager::instance()->place.add([&] { ++reached; });
    // The path goes through a second scene and then on to the main one, with the hub fetched again
    // each time because the old pointer belongs to the scene left behind.
    EventManager::instance()->LoadingDecor();
    frames(1);
    EventManager::instance()->LoadingMain();
    frames(1);
    ASSERT_EQ(activeScene(), "MainScene");
    EventManager* hub = EventManager::instance();
    ASSERT_EQ(hub, sceneHubs.back());
    // Checked on the lists themselves and then by raising, so neither a copied subscription nor a
    // call that still reaches the old callbacks goes unnoticed.
    EXPECT_TRUE(hub->drop.empty());
    EXPECT_TRUE(hub->place.empty());
    hub->Drop();
    hub->Place();
    EXPECT_EQ(reached, 0);
}

}  // namespace
