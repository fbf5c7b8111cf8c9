/*
 * Drives the first-run tutorial from one saved number, the stage under "Tutorial". On start it
 * picks the mode buttons for the flow, then lets flow and stage together choose which chat text,
 * hint and saved flag to set, and last loads the characters. Some stages raise the saved number as
 * soon as they are shown, while others wait for a call such as DoneTut. The new number takes
 * effect at the next start, because currentTutorial keeps the value read here.
 */
#include "_Scripts/System/TutorialController.h"

#include <algorithm>
#include <type_traits>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/UI/Dialogue.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

using engine::Prefs;

namespace {

struct TutorialStatics {
    engine::Handle<TutorialController> instance;
};

TutorialStatics& statics() { return engine::Engine::current().perRun<TutorialStatics>(); }

// Takes handles to objects and to components alike. The branch is chosen at compile time, so a
// GameObject handle needs no gameObject() of its own. An empty handle is skipped, which lets a
// scene leave hints unset.
template <class T>
void show(const engine::Handle<T>& object, bool shown) {
    if (!object) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) object->setActive(shown);
    else object->gameObject()->setActive(shown);
}

// Replaces entry 0 and leaves later lines alone. An empty list gets one entry first, so the index
// is valid.
void firstText(const engine::Handle<Dialogue>& box, const char* term) {
    if (!box) return;
    if (box->texts.empty()) box->texts.emplace_back();
    box->texts[0] = engine::Localization::translate(term);
}

void raiseStage() { Prefs::setInt("Tutorial", Prefs::getInt("Tutorial") + 1); }

}  // namespace

TutorialController* TutorialController::instance() { return statics().instance.get(); }

void TutorialController::awake() { statics().instance = this; }

void TutorialController::start() {
    // The first run stores stage 1 instead of just assuming it, so a later raiseStage goes from 1
    // to 2.
    if (!Prefs::hasKey("Tutorial")) Prefs::setInt("Tutorial", 1);
    currentTutorial = Prefs::getInt("Tutorial");

    if (flow == ::flow::Flow3) {
        show(btnLevel, false);
        show(btnPuzzle, true);
        show(btnDecorp, true);
    } else {
        show(btnLevel, true);
        show(btnDecor, true);
        show(btnPuzzle, false);
    }

    switch (flow) {
    case ::flow::Flow1:
        if (currentTutorial == 1) {
            firstText(levelChat, "TutTalk1");
            TutorialLevel();
        } else if (currentTutorial == 2) {
            firstText(decorChat, "TutTalk2");
            TutorialDecor();
        } else if (currentTutorial == 3) {
            // Stage 3 is used up by showing it: the saved value becomes 4, which matches no case
            // here, so the next start adds no hint.
            FirstDecorDone();
            raiseStage();
        }
        break;
    case ::flow::Flow2:
        if (currentTutorial == 1) {
            firstText(decorChat, "TutTalk1");
            TutorialDecor();
        } else if (currentTutorial == 2) {
            // This flow has one stage fewer: mission hint and room opening share stage 2, and the
            // saved 3 then matches no case.
            TutorialMissionInmap();
            FirstDecorDone();
            raiseStage();
        }
        break;
    case ::flow::Flow3:
        if (currentTutorial == 1) {
            firstText(puzzleChat, "TutTalk1");
            show(puzzleTutorial, true);
            // Raised on display, not on completion, so the next start goes on to the decoration
            // stage even if the puzzle was left early.
            raiseStage();
        } else if (currentTutorial == 2) {
            firstText(decorChat, "TutTalk2");
            TutorialDecor();
            if (btnDecor1 && btnDecorStart) btnDecor1->setPosition(btnDecorStart->position());
        } else if (currentTutorial == 3) {
            FirstDecorDone();
            raiseStage();
        }
        break;
    }

    // Runs at any stage, including a finished tutorial. Slot 0 is the player's outfit, and a
    // character without an animation component still gets it.
    for (const auto& character : characterList) {
        if (!character) continue;
        character->Load(0);
        if (Game::CharacterAnimation* animation = character->animationComp()) animation->PlayIdle();
    }
}

void TutorialController::TutorialLevel() {
    Prefs::setInt("TutorialLevel", 1);
    show(orderTutorial, true);
}

void TutorialController::TutorialDecor() {
    Prefs::setInt("TutorialDecor", 1);
    show(decorTutorial, true);
    if (!chat || !mainC) return;
    // The bubble's anchor is 2 units up and 0.75 to the left on x: a character at (1, 0, 0) gives
    // (0.25, 2, 0). With a main camera this becomes a screen point; without one the world point is
    // used as it is.
    const engine::Vec3 above = mainC->position() + engine::Vec3{0, 2, 0} - engine::Vec3{0.75f, 0, 0};
    engine::Camera* camera = engine::Camera::main();
    chat->setPosition(camera ? camera->worldToScreenPoint(above) : above);
}

void TutorialController::TutorialMissionInmap() {
    Prefs::setInt("TutorialMission", 1);
    if (mainSceneCamera) mainSceneCamera->FocusTutorial3();
    show(missionTutorial, true);
}

void TutorialController::FirstDecorDone() {
    // "Open Room" only rises: a house already further on keeps its rooms and plays no reveal.
    if (DataManager::OpenRoomAtLeast(1))
        if (MainManager* house = MainManager::instance()) house->ChangeRoom(1);
    // Does not depend on the room number having risen, so the button is also shown and set up when
    // the house was already further on.
    if (openRoomBtn) {
        openRoomBtn->gameObject()->setActive(true);
        openRoomBtn->Init();
    }
}

// Stage 2 becomes 3, while 4 stays 4.
void TutorialController::Dress() {
    show(dressTutorial, true);
    // A finished tutorial is not taken back to its stage-3 steps.
    Prefs::setInt("Tutorial", std::max(Prefs::getInt("Tutorial"), 3));
}

void TutorialController::DoneTutorial() { Prefs::setInt("Tutorial", 4); }

void TutorialController::DoneTut() { raiseStage(); }
