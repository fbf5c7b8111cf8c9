/*
 * Checks the host around the mini-games: a menu built from assets, one running mini-game at a
 * time, and the way back to the menu. Two made-up mini-games stand behind the menu entries, and
 * their assets are written before the scene boots. Tests start and end them by clicking buttons or
 * posting EventMinigamePlay and EventHomeReturn, then look at the live objects and at which parts
 * of the host are active. The distance helper in GameUtils is checked at the end.
 */
#include <string>
#include <vector>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Event/EventMinigamePlay.h"
#include "_Game 1/Scripts/Factory/FactoryMinigame.h"
#include "_Game 1/Scripts/Logic/Home/GameManager.h"
#include "_Game 1/Scripts/Logic/Home/GameSingleton.h"
#include "_Game 1/Scripts/Logic/Home/Home.h"
#include "_Game 1/Scripts/Logic/Home/HomeCamera.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonBackHome.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonMinigame.h"
#include "_Game 1/Scripts/Logic/UI/UIGameplay.h"
#include "_Game 1/Scripts/Utils/GameUtils.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "minigame_fixture.h"

using Game::EventHomeReturn;
using Game::EventMinigamePlay;
using Game::GameManager;

namespace {

// The made-up mini-games' marker: notes, when its copy is made, how many other mini-games are alive.
class MadeUpMinigame : public engine::Component {
public:
    // Stays -1 until awake has run, so 0 can only mean that no other copy was alive.
    int othersAliveAtCreation = -1;

protected:
    // The search includes inactive objects and finds this copy too, hence the minus one.
    void awake() override { othersAliveAtCreation = static_cast<int>(engine::findObjectsOfType<MadeUpMinigame>(true).size()) - 1; }
};

// Supplies the made-up mini-games and short queries on the host. Most queries pass true to the
// search so that hidden objects are found as well; without it, asking whether a hidden camera or
// overlay is shown would find nothing to ask.
class HostTest : public minigame_test::MinigameTest {
protected:
    HostTest() {
        // A function-local static runs the registration once per process, however many tests
        // construct this class.
        static const bool registered = (registerMadeUpMinigames(), true);
        (void)registered;
        writeAsset("Minigames/Sorting", {{"ID", 1}, {"Name", "Sorting"}, {"SprIcon", {{"name", "sorting_icon"}}}, {"Prefab", "Test/Sorting"}});
        writeAsset("Minigames/Stacking", {{"ID", 2}, {"Name", "Stacking"}, {"SprIcon", {{"name", "stacking_icon"}}}, {"Prefab", "Test/Stacking"}});
        // Left out of the list below, so it gets no menu button and a test has to load it by path.
        // Its Prefab names a template that is not registered.
        writeAsset("Minigames/Broken", {{"ID", 3}, {"Name", "Broken"}, {"Prefab", "Test/NoSuchTemplate"}});
        // The order of this list is the order of the menu buttons.
        writeAsset("ScriptableObjectSingletons/Game.FactoryMinigame", {{"_configs", {"Minigames/Sorting", "Minigames/Stacking"}}});
        engine().scenes().add("Elsewhere", [] {});
    }
    // The names must match the Prefab values in the assets above, since that is how an entry finds
    // its template.
    static void registerMadeUpMinigames() {
        for (const char* name : {"Test/Sorting", "Test/Stacking"})
            engine::Template::add(std::make_shared<engine::Template>(name, [](engine::GameObject& root) { root.addComponent<MadeUpMinigame>(); }));
    }
    void bootHost() {
        boot([this] { home_ = scenes::buildMinigameHost(); });
    }

    std::vector<Game::UIButtonMinigame*> menuButtons() { return engine::findObjectsOfType<Game::UIButtonMinigame>(true); }
    // Lists every live copy, not just the one GameManager points to, so a copy left behind would
    // be noticed.
    std::vector<std::string> running() {
        std::vector<std::string> names;
        for (auto* m : engine::findObjectsOfType<MadeUpMinigame>(true)) names.push_back(m->gameObject()->name());
        return names;
    }
    Game::Home* home() { return Game::Home::instance(); }
    bool menuShown() { return home()->_root->activeSelf(); }
    bool cameraShown() { return engine::findObjectOfType<Game::HomeCamera>(true)->gameObject()->activeSelf(); }
    bool overlayShown() { return engine::findObjectOfType<Game::UIGameplay>(true)->_root->activeSelf(); }
    // Searches active objects only, so the overlay has to be showing, which means a mini-game must
    // be running.
    void pressBackHome() { click(engine::findObjectOfType<Game::UIButtonBackHome>()); }

    engine::GameObject* home_ = nullptr;
};

TEST_F(HostTest, MenuIsBuiltFromTheAssetInOrder) {
    bootHost();
    auto buttons = menuButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->_config->Name, "Sorting");
    EXPECT_EQ(buttons[1]->_config->Name, "Stacking");
    EXPECT_EQ(buttons[0]->_imgIcon->sprite()->name(), "sorting_icon");
    EXPECT_EQ(buttons[1]->_imgIcon->sprite()->name(), "stacking_icon");
    EXPECT_EQ(buttons[0]->transform()->parent(), home()->_content.get());
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(cameraShown());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(GameManager::Minigame(), nullptr);
}

TEST_F(HostTest, PickingAMinigameRunsItAndHidesTheMenu) {
    bootHost();
    engine::Log::Capture log;
    click(menuButtons()[0]);
    // The copy's name is the template's name with "(Clone)" added.
    EXPECT_EQ(running(), std::vector<std::string>{"Test/Sorting(Clone)"});
    ASSERT_NE(GameManager::Minigame(), nullptr);
    EXPECT_EQ(GameManager::Minigame()->transform()->parent(), nullptr);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(cameraShown());
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "here"), 1);
}

// The first mini-game must be gone before the second is created, not merely by the end of the
// frame. The null check therefore comes before any step, and the second copy's own count of
// others, taken in its awake, must be 0.
TEST_F(HostTest, ASecondMinigameReplacesTheFirstWhichGoesFirst) {
    bootHost();
    auto configs = Game::FactoryMinigame::Configs();
    Korbit::StaticBus<EventMinigamePlay>::Post(EventMinigamePlay(configs[0]));
    engine::GameObject* first = GameManager::Minigame();
    Korbit::StaticBus<EventMinigamePlay>::Post(EventMinigamePlay(configs[1]));
    // The pointer is only tested here, as the object behind it has been destroyed.
    EXPECT_TRUE(engine::isNull(first));
    ASSERT_NE(GameManager::Minigame(), nullptr);
    EXPECT_EQ(GameManager::Minigame()->getComponent<MadeUpMinigame>()->othersAliveAtCreation, 0);
    step();
    EXPECT_EQ(running(), std::vector<std::string>{"Test/Stacking(Clone)"});
}

TEST_F(HostTest, HomeButtonEndsTheMinigameAndBringsTheMenuBack) {
    bootHost();
    click(menuButtons()[1]);
    pressBackHome();
    step();
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(GameManager::Minigame(), nullptr);
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(cameraShown());
    EXPECT_FALSE(overlayShown());
}

// A return with nothing to end must still be harmless and leave the host as it was after boot.
TEST_F(HostTest, ReturnWithoutAMinigameOnlyShowsTheMenu) {
    bootHost();
    Korbit::StaticBus<EventHomeReturn>::Post();
    step();
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(cameraShown());
    EXPECT_FALSE(overlayShown());
}

// Sorting is already running when the broken entry is played. It is ended even though nothing
// takes its place, so no copy is left and Minigame() is null.
TEST_F(HostTest, AnEntryWithoutATemplateIsLoggedByNameAndMakesNothing) {
    bootHost();
    click(menuButtons()[0]);
    engine::Log::Capture log;
    auto broken = engine::Resources::load<Game::MinigameConfig>("Minigames/Broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Prefab, nullptr);
    EXPECT_TRUE(log.contains("Broken"));
    Korbit::StaticBus<EventMinigamePlay>::Post(EventMinigamePlay(broken));
    step();
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(GameManager::Minigame(), nullptr);
    // One error comes from loading the asset and one from trying to play it.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Broken"), 2);
}

// Home and GameSingleton must be the very same objects after the scene change, so the pointers are
// compared. The camera is searched for among inactive objects too, which shows that it was
// destroyed and not just hidden.
TEST_F(HostTest, HomeAndGameSingletonOutliveTheSceneAndTheRunnerDoesNot) {
    bootHost();
    Game::GameSingleton* single = Game::GameSingleton::instance();
    ASSERT_NE(single, nullptr);
    Game::Home* before = home();
    engine().scenes().loadScene("Elsewhere");
    frames(2);
    EXPECT_EQ(home(), before);
    EXPECT_EQ(Game::GameSingleton::instance(), single);
    EXPECT_FALSE(GameManager::hasInstance());
    EXPECT_EQ(engine::findObjectOfType<Game::HomeCamera>(true), nullptr);
}

// A point exactly at the given distance counts as inside. From (-1,-1) to (2,3) the squared
// distance is 9 + 16 = 25, so 5.0 is inside, while 4.99 squared is 24.9001 and falls short. This
// is plain arithmetic and needs no engine.
TEST(GameUtils, IsInsideSqrDistanceIncludesTheBoundary) {
    struct Case {
        engine::Vec3 a, b;
        float d;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {3, 0, 0}, 3.0f, true},     {{0, 0, 0}, {3, 0, 0}, 2.99f, false},
        {{1, 1, 0}, {1, 4, 0}, 3.0f, true},     {{0, 0, 0}, {0, 0, 0}, 0.0f, true},
        {{-1, -1, 0}, {2, 3, 0}, 5.0f, true},   {{-1, -1, 0}, {2, 3, 0}, 4.99f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::GameUtils::IsInsideSqrDistance(c.a, c.b, c.d), c.inside) << c.d;
}

TEST_F(HostTest, IsInsideSqrDistanceOfTwoTransformsUsesWorldPositions) {
    bootHost();
    auto* parent = engine::GameObject::create("Parent");
    parent->transform()->setPosition({10, 0, 0});
    auto* a = engine::GameObject::create("A");
    // Passing false keeps A's local position at 0, which puts it at world x 10, 3 away from B at
    // 13. Comparing local positions would give 13 and fail the first check.
    a->transform()->setParent(parent->transform(), false);
    auto* b = engine::GameObject::create("B");
    b->transform()->setPosition({13, 0, 0});
    EXPECT_TRUE(Game::GameUtils::IsInsideSqrDistance(*a->transform(), *b->transform(), 3.0f));
    EXPECT_FALSE(Game::GameUtils::IsInsideSqrDistance(*a->transform(), *b->transform(), 2.99f));
}

}  // namespace
