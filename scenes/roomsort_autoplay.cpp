/*
 * Plays the puzzle by injected pointer input, one small step a frame, and reports what happens as
 * text lines. Bus events count finished levels and stages and note the highlighted room, while
 * RoomSortAutoplay::update reads those counters to choose between releasing a tap, walking the win
 * screen, pressing Next, buying the hint and dragging the next piece. Taps and drags share one
 * finger, so a step starts only when the one before it has let go. Around this,
 * RoomSortPlayThrough runs the settings check first, then the levels, and waits for the home scene
 * on an object that outlives the scene change.
 */
#include "scenes/roomsort_autoplay.h"

#include <algorithm>
#include <cstdio>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/TouchManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/LevelClean.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIButtonHint.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/UI/Lootbox.h"
#include "_Scripts/UI/ModePuzzleWin.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"
#include "scenes/curtain_template.h"
#include "scenes/roomsort_settings.h"

namespace scenes {

namespace {
using Game::RoomSort::Block;
using Game::RoomSort::LevelManager;
using Game::RoomSort::TouchManager;

// Taps and drags all use this pointer, so a press must be released before the next begins; update
// keeps to this by returning as soon as Tapping has sent a release.
constexpr int kFinger = 0;
// Pointer moves between a piece's press and its release, one a frame.
constexpr int kDragSteps = 6;
// Frames the hint's ad may take before the hint counts as not given.
constexpr int kHintFrames = 600;
// Frames after the win screen shows within which its reel opens when the block ends.
constexpr int kReelFrames = 120;
// Frames the tripled claim's ad may take before the plain claim is pressed.
constexpr int kClaimFrames = 360;

// UI targets are projected with no camera, whereas update projects the puzzle pieces through the
// touch manager's camera.
engine::Vec2 ScreenPoint(engine::Transform* t) { return engine::RectTransformUtility::worldToScreenPoint(nullptr, t->position()); }

// Accepts null, so callers can pass a button straight from a lookup and dereference it once this
// has returned true.
bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
}  // namespace

// Gives 0 when there is no settings asset.
int roomSortLevelCount() {
    const Game::FactoryRoomSort* asset = Game::FactoryRoomSort::instance();
    return asset ? static_cast<int>(asset->Levels.size()) : 0;
}

// With a block of 10, index 13 gives 10 - 3 = 7 levels, and index 20 gives 10, a whole new block.
// A negative saved index counts as 0, and 10 is the block size when no win screen is found.
int roomSortLevelsToBlockEnd() {
    const ModePuzzleWin* win = engine::findObjectOfType<ModePuzzleWin>(true);
    const int block = win ? win->BlockSize() : 10;
    const int index = std::max(0, Game::DataRoomSort::index().value());
    return block - index % block;
}

void RoomSortAutoplay::Say(const std::string& line) const {
    if (report) report(line);
}

void RoomSortAutoplay::awake() {
    // The count goes up first because done() compares it with `levels`: after the last level
    // _pendingNext stays false, which is what lets update go on to EndStep. Resetting _lastStage
    // makes the next level report its opening stage even if its number equals the last one
    // reported.
    _completeToken = Korbit::StaticBus<Game::EventLevelComplete>::Subscribe([this](Game::EventLevelComplete&) {
        ++_levelsDone;
        Say("level complete, index " + std::to_string(Game::DataRoomSort::index().value()));
        _waitFrames = 30;
        _pendingNext = !done();
        _lastStage = -2;
        if (done()) Say("done");
    });
    _stageToken = Korbit::StaticBus<Game::EventLevelStageComplete>::Subscribe([this](Game::EventLevelStageComplete&) {
        ++_stagesDone;
        Say("stage " + std::to_string(LevelManager::Stage() + 1) + " complete");
    });
    // Keeps the ID of the highlighted block's master; 0 stands for no highlight, which is how
    // BuyingHint tells that the hint has arrived.
    _highlightToken = Korbit::StaticBus<Game::RoomSort::EventBlockHighlight>::Subscribe([this](Game::RoomSort::EventBlockHighlight& e) {
        if (e.Block && e.Block->master()) _highlighted = e.Block->master()->ID;
    });
}

// The handlers capture `this`, so they must leave the bus before the component goes.
void RoomSortAutoplay::onDestroy() {
    Korbit::StaticBus<Game::EventLevelComplete>::Unsubscribe(_completeToken);
    Korbit::StaticBus<Game::EventLevelStageComplete>::Unsubscribe(_stageToken);
    Korbit::StaticBus<Game::RoomSort::EventBlockHighlight>::Unsubscribe(_highlightToken);
}

// Sends only the press. The point is kept so that Tapping can release at the same place on the
// next update, even if the button has moved meanwhile.
void RoomSortAutoplay::Tap(engine::Vec2 at) {
    engine::InputInjector::pointerDown(kFinger, at);
    _tapAt = at;
    _tapPending = true;
}

// Returns true on the frame it sends the release, and update does nothing else in that frame.
bool RoomSortAutoplay::Tapping() {
    if (!_tapPending) return false;
    engine::InputInjector::pointerUp(kFinger, _tapAt);
    _tapPending = false;
    return true;
}

bool RoomSortAutoplay::BuyingHint() {
    switch (_hint) {
        case Hint::Idle: {
            auto* hint = engine::findObjectOfType<Game::RoomSort::UIButtonHint>();
            engine::Button* button = hint ? hint->button() : nullptr;
            if (!button) {
                Say("hint: no hint button");
                _hint = Hint::Done;
                return false;
            }
            // A button that takes no presses yet holds the play-through here, with no frame limit;
            // the count starts only with the press.
            if (!button->interactable()) return true;
            Say("hint: pressed");
            // Cleared before the press so that a highlight from earlier is not taken for the
            // bought one.
            _highlighted = 0;
            _hintFrames = 0;
            Tap(ScreenPoint(button->transform()));
            _hint = Hint::Pressed;
            return true;
        }
        case Hint::Pressed:
            if (_highlighted) {
                Say("hint: the ad was watched, room " + std::to_string(_highlighted) + " highlighted");
                _hint = Hint::Done;
                return false;
            }
            // Gives up on the 601st count without a highlight. Done then returns false on later
            // calls, so the levels go on without a hint and none is tried again.
            if (++_hintFrames > kHintFrames) {
                Say("hint: none given");
                _hint = Hint::Done;
                return false;
            }
            return true;
        case Hint::Done:
            return false;
    }
    return false;
}

void RoomSortAutoplay::EndStep() {
    ++_endFrames;
    // Looked up anew on each call, so no pointer to the win screen is held between frames.
    ModePuzzleWin* win = engine::findObjectOfType<ModePuzzleWin>();
    engine::GameObject* reelObject = win ? win->lootbox.get() : nullptr;
    Lootbox* reel = reelObject ? reelObject->getComponent<Lootbox>() : nullptr;
    switch (_end) {
        case End::WinScreen: {
            if (!win) {
                // Held at zero until the win screen is found, so kReelFrames is measured from its
                // appearance and not from the end of the level.
                _endFrames = 0;
                return;
            }
            if (reel && reelObject->activeInHierarchy()) {
                engine::Button* open = reel->btn_Open.get();
                // Pressed once its entrance has popped it in.
                if (Shown(open) && open->transform()->localScale().x >= 1) {
                    Say("reel: open pressed");
                    Tap(ScreenPoint(open->transform()));
                    _end = End::ReelOpened;
                    _endFrames = 0;
                }
                return;
            }
            // Reached only while the reel is not showing; a visible reel is waited for however
            // long its button takes.
            if (_endFrames > kReelFrames) {
                Say("reel: not opened at this level");
                _end = End::Claim;
            }
            return;
        }
        case End::ReelOpened:
            // Waits for the opened reel to close itself, since it lies over the claim buttons.
            if (reel && reelObject->activeInHierarchy()) return;
            // curItem counts cells from 1 while bonusArr counts from 0: cell 3 is bonusArr[2]. The
            // check for at least 1 keeps the index from wrapping below zero, and a null prop is
            // left unreported.
            if (reel && reel->isSnapped && reel->curItem >= 1)
                if (Props* won = reel->bonusArr[static_cast<std::size_t>(reel->curItem - 1)])
                    Say("reel: won " + Zet::enumName(won->pClass) + " " + std::to_string(won->id) + " from cell " +
                        std::to_string(reel->curItem));
            _end = End::Claim;
            return;
        case End::Claim: {
            engine::Button* tripled = win ? win->adsBtn.get() : nullptr;
            if (!Shown(tripled) || !tripled->interactable()) return;
            // Read before the press, because ClaimPressed recognises a paid claim only by the
            // balance differing from this value.
            _gemsBefore = engine::Prefs::getInt("Gem");
            Say("gems before the claim: " + std::to_string(_gemsBefore) + "; tripled claim pressed");
            Tap(ScreenPoint(tripled->transform()));
            _end = End::ClaimPressed;
            _endFrames = 0;
            return;
        }
        case End::ClaimPressed: {
            const int gems = engine::Prefs::getInt("Gem");
            if (gems != _gemsBefore) {
                Say("claimed: gems " + std::to_string(_gemsBefore) + " -> " + std::to_string(gems) + ", home behind the curtain");
                _end = End::Claimed;
                return;
            }
            // No ad: the plain claim once it has popped in.
            engine::GameObject* plain = win ? win->noAdsBtn.get() : nullptr;
            auto* button = plain ? plain->getComponent<engine::Button>() : nullptr;
            // On the 361st count with the balance unchanged, the plain button is pressed if it is
            // ready. Zeroing the count afterwards gives that press as long again before another is
            // made.
            if (_endFrames > kClaimFrames && Shown(button) && button->interactable() && plain->transform()->localScale().x >= 0.99f) {
                Say("plain claim pressed");
                Tap(ScreenPoint(plain->transform()));
                _endFrames = 0;
            }
            return;
        }
        case End::Claimed:
            return;
    }
}

void RoomSortAutoplay::update() {
    // Comes before every other branch, so a pending tap is released even when the level has just
    // finished or a wait is running.
    if (Tapping()) return;
    if (done()) {
        if (claimAtEnd && !_pendingNext) EndStep();
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    if (_pendingNext) {
        // Through the level-complete popup's Next when the scene has one, once it takes presses.
        auto popups = engine::findObjectsOfType<Game::RoomSort::LevelClean>(false);
        if (!popups.empty() && popups[0]->isShow() && popups[0]->_btnNext) {
            engine::CanvasGroup* group = popups[0]->_canvasGroup.get();
            // The popup is up but not yet taking presses; _pendingNext stays set, so this is tried
            // again next frame.
            if (group && !group->interactable()) return;
            Say("next");
            Tap(ScreenPoint(popups[0]->_btnNext->transform()));
        } else {
            // With no popup showing, the event is posted directly and the next level still loads.
            Korbit::StaticBus<Game::EventLevelNext>::Post();
        }
        _pendingNext = false;
        return;
    }
    LevelManager* manager = LevelManager::hasInstance() ? LevelManager::instance() : nullptr;
    TouchManager* touch = TouchManager::hasInstance() ? TouchManager::instance() : nullptr;
    // Without the managers, the level's block and grid, and the camera, there is nothing to aim
    // at, so the frame is skipped and the state kept.
    if (!manager || !touch || !manager->block() || !manager->grid() || !touch->_camera) return;
    engine::Camera& camera = *touch->_camera;

    switch (_phase) {
        case Phase::Wait: {
            engine::GameObject* detector = touch->touchDetectorObject();
            // Presses are held back while the touch detector is off, the level slides or the
            // curtain covers the scene. The hint purchase sits below this check and waits for the
            // same conditions.
            if (!detector || !detector->activeSelf() || manager->sliding() || curtainCovers()) return;
            if (buyHint && BuyingHint()) return;
            if (LevelManager::Stage() != _lastStage) {
                _lastStage = LevelManager::Stage();
                Say("stage " + std::to_string(_lastStage + 1) + "/" + std::to_string(manager->stages().size()) + " of level index " +
                    std::to_string(Game::DataRoomSort::index().value()));
            }
            for (Block* piece : manager->block()->blocks()) {
                // Simulated pieces are passed over. The first other piece whose master ID has a
                // block in the grid is taken, one per drag, and the scan starts afresh after its
                // release.
                if (piece->IsSimulated()) continue;
                Block* wrapper = manager->grid()->TryGetBlockByID(piece->master()->ID);
                if (!wrapper) continue;
                const engine::Vec3 from = camera.worldToScreenPoint(piece->transform()->position());
                const engine::Vec3 to = camera.worldToScreenPoint(wrapper->transform()->position());
                // Both ends are fixed at the press, so the drag follows a straight line on the
                // screen even though the piece moves with the finger.
                _fromX = from.x, _fromY = from.y, _toX = to.x, _toY = to.y;
                engine::InputInjector::pointerDown(kFinger, {_fromX, _fromY});
                _phase = Phase::Pressed;
                _dragStep = 0;
                return;
            }
            return;
        }
        case Phase::Pressed:
        case Phase::Dragging: {
            _phase = Phase::Dragging;
            ++_dragStep;
            // The cast keeps this from being an integer division. From x 120 to 480, step 1 moves
            // to 180, step 3 to 300 and step 6 to 480, exactly on the target, after which the
            // release follows on the next update.
            const float t = static_cast<float>(_dragStep) / kDragSteps;
            engine::InputInjector::pointerMove(kFinger, {_fromX + (_toX - _fromX) * t, _fromY + (_toY - _fromY) * t});
            if (_dragStep >= kDragSteps) _phase = Phase::Released;
            return;
        }
        case Phase::Released:
            engine::InputInjector::pointerUp(kFinger, {_toX, _toY});
            _phase = Phase::Wait;
            // Leaves two idle updates for the drop to take effect before the blocks are scanned
            // again.
            _waitFrames = 2;
            return;
    }
}

namespace {

// Lives across the scene change so it can see the home scene come up.
class RoomSortPlayThrough : public engine::Component {
public:
    std::function<void(const std::string&)> report;
    std::function<void()> finished;

protected:
    void update() override {
        switch (_step) {
            case Step::Settings: {
                auto* check = engine::GameObject::create("RoomSortSettingsCheck")->addComponent<RoomSortSettingsCheck>();
                // The closing line "settings done" is the only signal that moves this step on, so
                // its wording must match what the check reports. The callback has to come after
                // _step is set to WaitSettings below, or that assignment would overwrite it.
                check->report = [this](const std::string& line) {
                    Say(line);
                    if (line == "settings done") _step = Step::StartLevels;
                };
                _step = Step::WaitSettings;
                return;
            }
            case Step::WaitSettings:
                return;
            case Step::StartLevels: {
                auto* autoplay = engine::GameObject::create("RoomSortAutoplay")->addComponent<RoomSortAutoplay>();
                // Worked out only now, when the levels start, from the index saved at that moment.
                autoplay->levels = roomSortLevelsToBlockEnd();
                autoplay->buyHint = true;
                autoplay->claimAtEnd = true;
                autoplay->report = [this](const std::string& line) { Say(line); };
                Say("playing " + std::to_string(autoplay->levels) + " levels to the end of the reel's block");
                _autoplay = autoplay;
                _step = Step::Levels;
                return;
            }
            case Step::Levels:
                if (_autoplay && _autoplay->claimed()) _step = Step::Home;
                return;
            case Step::Home:
                // The claim is reported while the curtain still hides the change, so this polls
                // the active scene's name until home is up.
                if (engine::Engine::current().scenes().activeScene().name != "MainScene") return;
                Say("home: gem balance " + std::to_string(engine::Prefs::getInt("Gem")));
                // Set before `finished` runs, so the callback is called once.
                _step = Step::Done;
                if (finished) finished();
                return;
            case Step::Done:
                return;
        }
    }

private:
    enum class Step { Settings, WaitSettings, StartLevels, Levels, Home, Done };
    void Say(const std::string& line) const {
        if (report) report(line);
    }
    Step _step = Step::Settings;
    // A handle and not a plain pointer: the autoplay object is not kept across the scene change as
    // the holder is, and the test in Levels covers its being gone.
    engine::Handle<RoomSortAutoplay> _autoplay;
};

}  // namespace

void startRoomSortPlayThrough(std::function<void(const std::string&)> report, std::function<void()> finished) {
    engine::GameObject* holder = engine::GameObject::create("RoomSortPlayThrough");
    // Keeps the holder through the load of the home scene; otherwise the last steps would not run.
    engine::dontDestroyOnLoad(holder);
    auto* run = holder->addComponent<RoomSortPlayThrough>();
    // Set after the component is added, so the class first uses both callbacks in update, where
    // each is tested for being empty.
    run->report = std::move(report);
    run->finished = std::move(finished);
}

}  // namespace scenes
