#pragma once
// The first-run tutorial of the home scene: reads the stage "Tutorial" (1 to 4) whenever the
// home scene starts and shows that stage's hints, chats and mode buttons for the chosen flow.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine
namespace Game {
class Character;
}
class Dialogue;
class MainSceneCamera;
class OpenRoomBtn;

// The tutorial's order of modes: a cleaning level first, the decoration scene first, or the puzzle first.
enum class flow { Flow1 = 0, Flow2 = 1, Flow3 = 2 };

class TutorialController : public engine::Component {
public:
    // The controller created last; null without one.
    static TutorialController* instance();

    // The stage read at start.
    int currentTutorial = 0;
    // The player's character in the home scene.
    engine::Handle<engine::Transform> mainC;
    // Characters that wear the player's outfit.
    std::vector<engine::Handle<Game::Character>> characterList;
    engine::Handle<MainSceneCamera> mainSceneCamera;
    ::flow flow = ::flow::Flow1;
    // The map button of the room after the first one.
    engine::Handle<OpenRoomBtn> openRoomBtn;
    // Hint objects.
    engine::Handle<engine::GameObject> decorTutorial;
    engine::Handle<engine::GameObject> missionTutorial;
    engine::Handle<engine::GameObject> orderTutorial;
    engine::Handle<engine::GameObject> puzzleTutorial;
    engine::Handle<engine::GameObject> dressTutorial;
    // The speech bubble placed by the character.
    engine::Handle<engine::RectTransform> chat;
    engine::Handle<Dialogue> decorChat;
    engine::Handle<Dialogue> levelChat;
    engine::Handle<Dialogue> puzzleChat;
    engine::Handle<engine::RectTransform> btnDecor1;
    engine::Handle<engine::RectTransform> btnDecorStart;
    // The mode buttons of the home menu.
    engine::Handle<engine::Button> btnLevel;
    engine::Handle<engine::Button> btnDecor;
    engine::Handle<engine::Button> btnPuzzle;
    engine::Handle<engine::Button> btnDecorp;

    // A cleaning level's tutorial is due; the level hint shows.
    void TutorialLevel();
    // The decoration walk-through is due; the decoration hint and the chat show.
    void TutorialDecor();
    // A mission's cleaning tutorial is due; the camera goes to the mission hint.
    void TutorialMissionInmap();
    // Opens room 1 of the house once.
    void FirstDecorDone();

    // Scene-bound: the dress hint; the stage becomes at least 3.
    void Dress();
    // Scene-bound: the stage becomes 4.
    void DoneTutorial();
    // Scene-bound: the stage goes one up.
    void DoneTut();

protected:
    void awake() override;
    void start() override;
};
