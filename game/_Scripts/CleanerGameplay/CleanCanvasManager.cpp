/*
 * Steps the tutorial hand through its three states and keeps the scene's current controller
 * reachable. A trash click on the hub reaches DisableHand, which raises cstate and hands it to
 * SwitchTutorialState; the delayed setup in start and the paint picker enter the same switch. Once
 * cstate has passed 2, further calls change nothing.
 */
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"

#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Prefs;

struct Statics {
    engine::Handle<CleanCanvasManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

}  // namespace

CleanCanvasManager* CleanCanvasManager::instance() { return statics().instance.get(); }

void CleanCanvasManager::awake() { statics().instance = this; }

void CleanCanvasManager::SwitchTutorialState(int state) {
    if (cstate > 2) return;
    // Either flag at 1 is enough to show the hand; the step is skipped when neither is.
    if (Prefs::getInt("TutorialMission") != 1 && Prefs::getInt("TutorialLevel") != 1) return;
    if (!hand) return;
    hand->setActive(true);
    engine::Transform* t = hand->transform();
    switch (state) {
        case 0: {
            // Before the decor phase there is no box yet: the hand waits over its drop point.
            engine::Transform* over = nullptr;
            if (room && room->decorBox) over = room->decorBox->transform();
            else if (room && room->boxPos) over = room->boxPos.get();
            if (over) t->setPosition(over->position() + engine::Vec3{0, 3, 0});
            break;
        }
        case 1:
            // The move below loops without end, so an earlier tween has to go before it starts,
            // and step 2 has to kill the loop before it hides the hand.
            engine::tweens::kill(t);
            engine::tweens::move(t, transform()->position() + engine::Vec3{0, 7, 0}, 0.75f)
                .setLoops(-1, engine::LoopType::Restart)
                .setEase(engine::Ease::OutSine);
            break;
        case 2:
            engine::tweens::kill(t);
            hand->setActive(false);
            // Both flags go, so the tutorial stage rises once, not in every later level.
            Prefs::deleteKey("TutorialLevel");
            Prefs::deleteKey("TutorialMission");
            Prefs::setInt("Tutorial", Prefs::getInt("Tutorial") + 1);
            break;
        default: break;
    }
}

void CleanCanvasManager::DisableHand() {
    cstate += 1;
    SwitchTutorialState(cstate);
}
