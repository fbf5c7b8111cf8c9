/*
 * Drives play from the saved level index to the end of that level. Load clears the scene, searches
 * for a level whose stages pass their checks and calls LoadNextStage, which parses one stage,
 * builds its root, fits it and posts the created event. The handler here then declares the first
 * stage ready or slides a later one in. Placed blocks come back as events that complete the stage,
 * and the next-stage request loads another stage or raises the saved index. The current record and
 * stage number are kept per run, and replaced records wait in a retired list.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"
#include "Korbit/Runtime/Extensions/ExtensionsList.h"
#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventCamera.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelSimulation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"

namespace Game::RoomSort {

namespace {
// Kept per engine run and not in the manager, so Master and Stage can be asked when no instance
// exists.
struct LevelStatics {
    std::shared_ptr<LevelMaster> master;
    int stage = -1;
};
LevelStatics& levelStatics() { return engine::Engine::current().perRun<LevelStatics>(); }

// Subscribing and unsubscribing share one template so that both pass the same object and method;
// each line in OnCreated needs its partner in OnDestroyed.
template <class E, class M>
void Hook(LevelManager* self, M method, bool on) {
    if (on) Korbit::StaticBus<E>::Subscribe(self, method);
    else Korbit::StaticBus<E>::Unsubscribe(self, method);
}

int LevelCount() {
    const FactoryRoomSort* asset = FactoryRoomSort::instance();
    return asset ? static_cast<int>(asset->Levels.size()) : 0;
}

void SetIndex(int value) {
    DataRoomSort::index().setValue(value);
    // The win's gems are written at once, so the level they paid for must not replay after a kill.
    DataRoomSort::Save();
}
}  // namespace

LevelMaster* LevelManager::Master() { return levelStatics().master.get(); }
int& LevelManager::Stage() { return levelStatics().stage; }
LevelRoomSortConfig* LevelManager::Config() { return hasInstance() ? instance()->_config : nullptr; }
engine::Bounds LevelManager::LevelBounds() { return hasInstance() ? instance()->_levelBounds : engine::Bounds{}; }
float LevelManager::CellSize() { return FactoryRoomSort::cellSize(); }

void LevelManager::OnCreated() {
    Korbit::MonoSingleton<LevelManager>::OnCreated();
    // An object that is not alive after the base call subscribes to nothing, so it does not react
    // to level events.
    if (!alive()) return;
    Hook<EventBlockSimulated>(this, &LevelManager::StaticBus_BlockSimulated, true);
    Hook<EventLevelStageNext>(this, &LevelManager::StaticBus_LevelStageNext, true);
    Hook<EventLevelStageCreated>(this, &LevelManager::StaticBus_LevelStageCreated, true);
    Hook<EventLevelNext>(this, &LevelManager::StaticBus_LevelNext, true);
    Hook<EventLevelReplay>(this, &LevelManager::StaticBus_LevelReplay, true);
    Hook<EventLevelWinReplay>(this, &LevelManager::StaticBus_LevelWinReplay, true);
    Hook<EventLevelPlay>(this, &LevelManager::StaticBus_LevelPlay, true);
    Hook<EventLevelSkip>(this, &LevelManager::StaticBus_LevelSkip, true);
}

void LevelManager::OnDestroyed() {
    Korbit::MonoSingleton<LevelManager>::OnDestroyed();
    Clean();
    // The slide's completion callback captures this object, so the sequence must not run on after
    // it.
    _sequenceMove.kill();
    LevelHelper::Clean();
    Hook<EventBlockSimulated>(this, &LevelManager::StaticBus_BlockSimulated, false);
    Hook<EventLevelStageNext>(this, &LevelManager::StaticBus_LevelStageNext, false);
    Hook<EventLevelStageCreated>(this, &LevelManager::StaticBus_LevelStageCreated, false);
    Hook<EventLevelNext>(this, &LevelManager::StaticBus_LevelNext, false);
    Hook<EventLevelReplay>(this, &LevelManager::StaticBus_LevelReplay, false);
    Hook<EventLevelWinReplay>(this, &LevelManager::StaticBus_LevelWinReplay, false);
    Hook<EventLevelPlay>(this, &LevelManager::StaticBus_LevelPlay, false);
    Hook<EventLevelSkip>(this, &LevelManager::StaticBus_LevelSkip, false);
    if (isDestroyed()) {
        levelStatics().master.reset();
        _retired.clear();
    }
}

void LevelManager::start() { Load(); }

void LevelManager::update() {
    // A retired record is freed once the handle of its stage root is empty, so the record lasts at
    // least as long as the root that draws it.
    std::erase_if(_retired, [](const auto& entry) { return !entry.first; });
}

void LevelManager::RetireMaster() {
    auto& s = levelStatics();
    if (!s.master) return;
    s.master->Clean();
    // The record is paired with the root in _goStage, so this has to run before CreateLevel puts
    // the new root there.
    _retired.emplace_back(_goStage, std::move(s.master));
    s.master.reset();
}

void LevelManager::Clean() {
    if (auto* root = _goStage.get()) engine::destroy(root);
    if (auto* root = _goPrevStage.get()) engine::destroy(root);
    if (auto* tray = _block.get()) tray->Forget();
    if (auto* board = _grid.get()) board->Clean();
}

std::optional<std::string> LevelManager::ReadLevel(int index) {
    _stages.clear();
    LevelRoomSortConfig* config = nullptr;
    try {
        config = &FactoryRoomSort::Get(index);
    } catch (const std::exception& e) {
        // Stage 0 in a message means the level itself could not be used; real stages are counted
        // from 1.
        return std::string("stage 0: ") + e.what();
    }
    if (config->Stages.empty()) return std::string("stage 0: the level has no stages");
    for (std::size_t k = 0; k < config->Stages.size(); ++k) {
        const std::string where = "stage " + std::to_string(k + 1) + ": ";
        const auto& text = config->Stages[k];
        if (!text) return where + "no stage text";
        try {
            auto stage = LevelMaster::Parse(text->text);
            if (auto reason = LevelHelper::Validate(*stage)) return where + *reason;
            // When a later stage fails, the earlier ones are still in the list, and Load clears
            // them.
            _stages.push_back(std::move(stage));
        } catch (const std::exception& e) {
            return where + e.what();
        }
    }
    // Set only after every stage has passed, so a failed level leaves the null that Load put
    // there.
    _config = config;
    return std::nullopt;
}

void LevelManager::Load() {
    // A slide still running would move the new level's root.
    _sequenceMove.kill();
    Clean();
    // LoadNextStage raises the number before using it, so -1 makes the first stage 0.
    Stage() = -1;
    RetireMaster();
    _config = nullptr;

    const int start = DataRoomSort::index().value();
    // At least one attempt is made even with no levels, so that the failure is logged.
    const int attempts = std::max(1, LevelCount());
    bool found = false;
    for (int attempt = 0; attempt < attempts && !found; ++attempt) {
        const int index = DataRoomSort::index().value();
        if (auto reason = ReadLevel(index)) {
            engine::Log::error("RoomSort: level " + std::to_string(index) + " skipped, " + *reason);
            _stages.clear();
            // Each skip is saved, and the next pass reads the index again. With a saved index of 1
            // and a broken level there, the next attempt uses 2.
            if (LevelCount() > 0) MoveIndex(+1);
        } else {
            found = true;
        }
    }
    if (!found) {
        engine::Log::error("RoomSort: no level can be played");
        // With three levels, a saved index of 1 and three failures, the index has reached 4; it is
        // put back to 1 so that a failed search does not change the player's progress.
        if (DataRoomSort::index().value() != start) SetIndex(start);
        return;
    }

    _simulation->StartSimulate(_stages);
    Korbit::StaticBus<EventLevelLoadStart>::Post();
    LoadNextStage();
    Korbit::StaticBus<EventLevelLoadEnd>::Post();
}

void LevelManager::LoadNextStage() {
    if (!_config) return;
    ++Stage();
    // StaticBus_LevelStageNext tests this range before it calls, so the return matters only to
    // other callers.
    if (Stage() >= static_cast<int>(_config->Stages.size())) return;
    RetireMaster();
    // A fresh reading: the records kept for the pre-layout are not the ones played.
    levelStatics().master = std::shared_ptr<LevelMaster>(LevelMaster::Parse(_config->Stages[static_cast<std::size_t>(Stage())]->text));
    // Parsing leaves the rooms and lookups unfilled; Init must build them before CreateLevel uses
    // the record.
    Master()->Init();
    CreateLevel(*Master());
    // The bounds are measured twice because FitStage moves the root by the first result. Only the
    // first pass saves the old box; saving again would replace the previous stage's bounds with
    // this stage's.
    TryCaculateBounds(true);
    FitStage();
    TryCaculateBounds(false);
    // A later stage is built one view width to the side, so its measured centre is too; x becomes
    // 0 to keep the camera from following it there.
    _levelBounds.center.x = 0;
    _levelBounds.center.z = 0;
    // The first stage is framed with a duration of 0, while later ones use the slide's duration
    // and ease so that camera and stages move together.
    Korbit::StaticBus<EventCameraFitBounds>::Post(
        EventCameraFitBounds{{}, _levelBounds, Stage() == 0 ? 0.0f : _nextStageDuration, _nextStageEase});
    Korbit::StaticBus<EventLevelStageCreated>::Post();
}

void LevelManager::CreateLevel(LevelMaster& stage) {
    const std::string name = "Stage-" + std::to_string(Stage() + 1);
    engine::GameObject* root = engine::GameObject::create(name);
    if (auto* current = _goStage.get()) {
        // At most two roots are kept: if a third stage arrives while an older root is still
        // present, that one goes at once.
        if (auto* older = _goPrevStage.get()) engine::destroy(older);
        _goPrevStage = current;
        const float width = _camera ? Korbit::ExtensionsCameraOrthographic::GetWidth(*_camera) : 0.0f;
        // Starts one view width to the right: with a width of 10 and the camera at (0, 2), the
        // root is placed at (10, 2, 0), and the slide later takes the 10 off again.
        root->transform()->setPosition(CameraPosition() + engine::Vec3{width, 0, 0});
    } else {
        root->transform()->setPosition({_center.x, _center.y, 0});
    }
    _goStage = root;
    _grid->CreateGrid(stage);
    _block->CreateBlock(stage);
}

void LevelManager::TryCaculateBounds(bool savePrev) {
    if (savePrev) _prevBounds = _levelBounds;
    _block->TryCaculateBounds();
    engine::Bounds both = _grid->GetBounds();
    both.encapsulate(_block->blockBounds());
    // Half of _expandBounds is added to each extent, which is 0.65 at the default of 1.3.
    both.extents = both.extents + engine::Vec3{_expandBounds, _expandBounds, _expandBounds} * 0.5f;
    _levelBounds = both;
}

void LevelManager::FitStage() {
    engine::Transform* root = _goStage->transform();
    const engine::Vec3 c = _levelBounds.center;
    const engine::Vec3 p = root->position();
    // The first stage is shifted by its whole centre, which brings the box to the origin. Later
    // ones are corrected only in height, because their x holds the starting offset of the slide.
    if (Stage() == 0) root->setPosition(p - c);
    else root->setPosition({p.x, p.y - c.y, 0});
}

engine::Vec3 LevelManager::CameraPosition() const {
    if (!_camera) return {};
    engine::Vec3 p = _camera->transform()->position();
    // Stage roots are placed from this point, so the camera's own depth is dropped.
    p.z = 0;
    return p;
}

bool LevelManager::AllPlaced() const {
    const LevelBlock* tray = _block.get();
    // all_of is true for an empty range, so without this test a tray with no blocks would count as
    // finished.
    if (!tray || tray->blocks().empty()) return false;
    return std::all_of(tray->blocks().begin(), tray->blocks().end(), [](const Block* piece) { return piece->IsSimulated(); });
}

void LevelManager::MoveIndex(int by) {
    const int index = DataRoomSort::index().value();
    // The sum is made in 64 bits so that it cannot overflow before the range test. Within int
    // range the index is not wrapped to the level count: with 3 levels, 2 becomes 3, not 0.
    long long next = static_cast<long long>(index) + by;
    if (next > INT_MAX || next < INT_MIN) {
        // The same level the plain sum would wrap to.
        next = static_cast<long long>(framework::ExtensionsList::GetLoopIndex(std::max(1, LevelCount()), index)) + by;
    }
    SetIndex(static_cast<int>(next));
}

void LevelManager::StaticBus_BlockSimulated(EventBlockSimulated&) {
    if (AllPlaced()) Korbit::StaticBus<EventLevelStageComplete>::Post();
}

void LevelManager::StaticBus_LevelStageNext(EventLevelStageNext&) {
    // The request is ignored while a piece is unplaced, so a repeated one cannot skip the stage
    // that has just been built.
    if (!_config || !AllPlaced()) return;
    if (Stage() + 1 < static_cast<int>(_config->Stages.size())) {
        LoadNextStage();
        return;
    }
    // The raised index is saved before the event goes out, so EventLevelNext only has to call
    // Load.
    MoveIndex(+1);
    Korbit::StaticBus<EventLevelComplete>::Post(EventLevelComplete{{}, false});
}

void LevelManager::StaticBus_LevelStageCreated(EventLevelStageCreated&) {
    if (Stage() == 0) {
        Korbit::StaticBus<EventLevelStageFitView>::Post();
        Korbit::StaticBus<EventLevelReadyToPlay>::Post();
        return;
    }
    const float w = _camera ? Korbit::ExtensionsCameraOrthographic::GetWidth(*_camera) : 0.0f;
    engine::Transform* prev = _goPrevStage ? _goPrevStage->transform() : nullptr;
    engine::Transform* next = _goStage->transform();
    _sequenceMove.kill();
    _sequenceMove = engine::tweens::sequence();
    if (prev) _sequenceMove.append(engine::tweens::move(prev, prev->position() - engine::Vec3{w, 0, 0}, _nextStageDuration));
    // Joined to the old root's move with the same distance and duration, so both stages travel
    // side by side.
    _sequenceMove.join(engine::tweens::move(next, next->position() - engine::Vec3{w, 0, 0}, _nextStageDuration));
    _sequenceMove.setEase(_nextStageEase);
    _sequenceMove.setTarget(gameObjectCached());
    // Play is announced only after the slide. Destroying the old root here also lets update drop
    // its retired record.
    _sequenceMove.onComplete([this] {
        if (auto* old = _goPrevStage.get()) engine::destroy(old);
        _goPrevStage.reset();
        Korbit::StaticBus<EventLevelStageFitView>::Post();
        Korbit::StaticBus<EventLevelReadyToPlay>::Post();
    });
    Korbit::StaticBus<EventLevelStageTransition>::Post(EventLevelStageTransition{{}, _nextStageDuration});
}

void LevelManager::StaticBus_LevelReplay(EventLevelReplay&) {
    // Winning again from index 0 can save -1 through MoveIndex, so a negative index restarts at
    // level 0.
    if (DataRoomSort::index().value() < 0) SetIndex(0);
    Load();
}

void LevelManager::StaticBus_LevelWinReplay(EventLevelWinReplay&) {
    // Completing the level already raised the index: finishing level 4 saved 5, and this returns
    // to 4.
    MoveIndex(-1);
    Load();
}

void LevelManager::StaticBus_LevelSkip(EventLevelSkip&) {
    if (auto* tray = _block.get()) tray->SimulateCompleteStage();
    // Skipping moves the saved index but loads nothing; the scene changes when a later event calls
    // Load.
    MoveIndex(+1);
    Korbit::StaticBus<EventLevelComplete>::Post(EventLevelComplete{{}, false});
}

}  // namespace Game::RoomSort
