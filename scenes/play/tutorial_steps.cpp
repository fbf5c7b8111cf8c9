/*
 * Drives a scripted player through the tutorial's home, level-list and decoration stretches and
 * reports what it meets through the PlayThrough it is handed. Each step is a coroutine that first
 * gets to its scene, then reads live objects and saved preferences and, in the last two, acts by
 * taps and drags. A missing object or a tap without effect ends the step through play.fail and
 * co_return. The factories at the end return the steps as PlayStep pointers, so the classes stay
 * private here. tutorialState turns the controller's active hints and the saved flags into the
 * text the home step reports.
 */
#include "scenes/play/tutorial_steps.h"

#include <fmt/format.h>

#include <string>

#include "_Scripts/DecorGameplay/DecorTutorial.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/TutorialController.h"
#include "_Scripts/UI/LevelCanvas.h"
#include "_Scripts/UI/LevelItem.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scenes/decor_scene.h"
#include "scenes/level_scene.h"
#include "scenes/play/home_steps.h"

namespace scenes {

namespace {

using engine::Prefs;

std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }

// Lists the indices of the rooms that are switched on, so rooms 0 and 2 give "0, 2". A null entry
// is skipped but still uses up its index. The text is empty when there is no MainManager or no
// room is shown.
std::string shownRooms() {
    MainManager* house = MainManager::instance();
    std::string text;
    if (!house) return text;
    for (std::size_t i = 0; i < house->listRooms.size(); ++i)
        if (house->listRooms[i] && house->listRooms[i]->gameObject()->activeSelf())
            text += (text.empty() ? "" : ", ") + std::to_string(i);
    return text;
}

class TutorialHome : public PlayStep {
public:
    explicit TutorialHome(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    engine::Routine run(PlayThrough& play) override {
        // The controller is looked up only after this wait, so a null instance counts as a fault
        // of the home scene and not as a lookup made too early.
        co_await homeReady(play);
        if (!TutorialController::instance()) {
            play.fail("the home scene has no tutorial");
            co_return;
        }
        // The room a finished decoration opens is revealed over a second.
        co_await PlayThrough::seconds(1.5f);
        play.say(tutorialState() + "; rooms shown: " + shownRooms());
    }

private:
    std::string name_;
};

class LevelList : public PlayStep {
public:
    std::string name() const override { return "level list"; }
    engine::Routine run(PlayThrough& play) override {
        co_await play.enter("Levels", std::string(kLevelScene));
        // A failed entry does not end this coroutine by itself; it is only recorded in `play`, so
        // it has to be tested after the await.
        if (play.failed()) co_return;
        auto lists = engine::findObjectsOfType<LevelCanvas>();
        if (lists.empty()) {
            play.fail("the level list is missing");
            co_return;
        }
        LevelCanvas* list = lists.front();
        std::string levels;
        engine::Transform* content = list->content.get();
        LevelItem* first = nullptr;
        // Null content simply skips the loop, which leaves `first` null and ends in the "no level
        // is playable" failure below.
        for (int i = 0; content && i < content->childCount(); ++i) {
            auto* item = content->getChild(i)->gameObject()->getComponent<LevelItem>();
            if (!item) continue;
            // A LevelItem needs a Button on the same object: its interactable flag is what counts
            // as open here.
            const bool open = item->getComponent<engine::Button>()->interactable();
            // Keeps the first open item in child order, and that is the one tapped later. The
            // report still covers the rest, for example "1 open, 2 locked".
            if (open && !first) first = item;
            levels += fmt::format("{}{} {}", levels.empty() ? "" : ", ", item->id, open ? "open" : "locked");
        }
        play.say("levels: " + levels);
        if (!first) {
            play.fail("no level is playable");
            co_return;
        }
        // The hand counts only when it is visible and parented directly to the first open item. A
        // hand anywhere else is reported as none, but the step goes on either way.
        const bool hand = !list->handTut.empty() && list->handTut.front() && list->handTut.front()->activeInHierarchy() &&
                          list->handTut.front()->transform()->parent() == first->transform();
        play.say(hand ? "the tutorial hand points at the first level" : "no tutorial hand");
        co_await play.tap(PlayThrough::screenOf(*first->transform()));
        // The start button scales in over a second.
        co_await PlayThrough::seconds(1.2f);
        play.say(fmt::format("popup of level {}", list->currentLevel));
        co_await play.tapButton("Start");
        if (play.failed()) co_return;
        // The "currentLevel" preference is reported only after the cleaning scene has become
        // active.
        auto cleaning = [] { return activeScene() == "CleanerScene"; };
        co_await PlayThrough::until(cleaning);
        play.say(fmt::format("started level {}", Prefs::getInt("currentLevel")));
    }
};

// The touch point is in world space while the drag is given screen positions, hence the
// conversion.
engine::Vec2 pressPoint(const Props& prop) { return PlayThrough::worldToScreen(PlayThrough::touchPoint(prop)); }

class DecorWalkThrough : public PlayStep {
public:
    std::string name() const override { return "decoration walk-through"; }
    float timeout() const override { return 60; }
    engine::Routine run(PlayThrough& play) override {
        co_await play.enter("Decor", std::string(kDecorScene));
        if (play.failed()) co_return;
        DecorTutorial* tutorial = DecorTutorial::instance();
        // An active tut1 is the sign that the walk-through is running; the tutorial object alone
        // is not enough.
        if (!tutorial || !tutorial->tut1 || !tutorial->tut1->activeSelf()) {
            play.fail("the walk-through did not start");
            co_return;
        }
        // The tutorial may be gone after any of the waits below. The handle is tested again after
        // them, which a raw pointer would not allow.
        engine::Handle<DecorTutorial> held(tutorial);
        play.say(fmt::format("started; \"TutorialDecor\" {}", Prefs::hasKey("TutorialDecor") ? "kept" : "gone"));
        // Without a starting prop, or without a Props component on it, the drag is left out and
        // the loop begins directly.
        if (Props* starting = tutorial->defaultProps ? tutorial->defaultProps->getComponent<Props>() : nullptr) {
            play.say(fmt::format("step 0: take up the starting prop {}-{}", Zet::enumName(starting->pClass), starting->id));
            // The drag ends one screen unit from where it starts, so it is almost a press in
            // place.
            const engine::Vec2 at = pressPoint(*starting);
            co_await play.drag(at, at + engine::Vec2{0, 1}, 2, 2);
        }
        // Every later step taps where the hand points; only that control is unlocked.
        for (int guard = 0; held && held->progress1 < 8 && guard < 12; ++guard) {
            // The step number is kept from before the tap so that it can be compared afterwards.
            // The loop ends when progress1 reaches 8, when the tutorial is gone or after 12
            // rounds, so it cannot run for ever.
            const int step = held->progress1;
            if (!held->hand1 || !held->hand1->gameObject()->activeInHierarchy()) {
                play.fail(fmt::format("no hand at step {}", step));
                co_return;
            }
            // The parent is used only for the report, which shows "?" when the hand has none; the
            // tap goes to the hand's own position.
            engine::Transform* target = held->hand1->parent();
            play.say(fmt::format("step {}: tap \"{}\"", step, target ? target->gameObject()->name() : std::string("?")));
            co_await play.tap(PlayThrough::screenOf(*held->hand1));
            co_await PlayThrough::seconds(0.3f);
            // After the 0.3 second pause an unchanged number means the tap was not accepted. A
            // tutorial that has disappeared is no failure here; it just ends the loop.
            if (held && held->progress1 == step) {
                play.fail(fmt::format("the tap at step {} did not advance the walk-through", step));
                co_return;
            }
        }
        play.say(fmt::format("done; stage {}", Prefs::getInt("Tutorial")));
        co_await play.tapButton("Save");
        if (play.failed()) co_return;
        // The destination is left open: any scene other than the decoration scene ends the wait.
        auto leaving = [] { return activeScene() != kDecorScene; };
        co_await PlayThrough::until(leaving);
    }
};

}  // namespace

// With stage 2, the decoration hint active and "TutorialDecor" at 1, this gives "stage 2; hints:
// decoration; due: TutorialDecor". Without a controller the hints read "none", while the stage and
// the due modes still come from the preferences.
std::string tutorialState() {
    std::string hints;
    if (TutorialController* t = TutorialController::instance()) {
        const std::pair<const char*, engine::GameObject*> all[] = {{"level", t->orderTutorial.get()},
                                                                    {"decoration", t->decorTutorial.get()},
                                                                    {"mission", t->missionTutorial.get()},
                                                                    {"puzzle", t->puzzleTutorial.get()}};
        for (const auto& [name, hint] : all)
            if (hint && hint->activeSelf()) hints += (hints.empty() ? "" : ", ") + std::string(name);
    }
    std::string due;
    // Only a value of exactly 1 makes a mode due; any other number leaves it out.
    for (const char* key : {"TutorialLevel", "TutorialDecor", "TutorialMission"})
        if (Prefs::getInt(key) == 1) due += (due.empty() ? "" : ", ") + std::string(key);
    return fmt::format("stage {}; hints: {}; due: {}", Prefs::getInt("Tutorial"), hints.empty() ? "none" : hints,
                       due.empty() ? "none" : due);
}

std::unique_ptr<PlayStep> tutorialHomeStep(std::string name) { return std::make_unique<TutorialHome>(std::move(name)); }
std::unique_ptr<PlayStep> levelListStep() { return std::make_unique<LevelList>(); }
std::unique_ptr<PlayStep> decorWalkThroughStep() { return std::make_unique<DecorWalkThrough>(); }

}  // namespace scenes
