#include "scenes/roomsort_autoplay.h"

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
#include "engine/input/input.h"
#include "scenes/curtain_template.h"

namespace scenes {

namespace {
using Game::RoomSort::Block;
using Game::RoomSort::LevelManager;
using Game::RoomSort::TouchManager;

constexpr int kFinger = 0;
constexpr int kDragSteps = 6;
}  // namespace

int roomSortLevelCount() {
    const Game::FactoryRoomSort* asset = Game::FactoryRoomSort::instance();
    return asset ? static_cast<int>(asset->Levels.size()) : 0;
}

void RoomSortAutoplay::Say(const std::string& line) const {
    if (report) report(line);
}

void RoomSortAutoplay::awake() {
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
}

void RoomSortAutoplay::onDestroy() {
    Korbit::StaticBus<Game::EventLevelComplete>::Unsubscribe(_completeToken);
    Korbit::StaticBus<Game::EventLevelStageComplete>::Unsubscribe(_stageToken);
}

void RoomSortAutoplay::update() {
    if (done()) return;
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    if (_pendingNext) {
        _pendingNext = false;
        // Through the level-complete popup's Next when the scene has one.
        auto popups = engine::findObjectsOfType<Game::RoomSort::LevelClean>(false);
        if (!popups.empty() && popups[0]->isShow() && popups[0]->_btnNext) {
            Say("next");
            popups[0]->_btnNext->onClick.raise();
        } else {
            Korbit::StaticBus<Game::EventLevelNext>::Post();
        }
        return;
    }
    LevelManager* manager = LevelManager::hasInstance() ? LevelManager::instance() : nullptr;
    TouchManager* touch = TouchManager::hasInstance() ? TouchManager::instance() : nullptr;
    if (!manager || !touch || !manager->block() || !manager->grid() || !touch->_camera) return;
    engine::Camera& camera = *touch->_camera;

    switch (_phase) {
        case Phase::Wait: {
            engine::GameObject* detector = touch->touchDetectorObject();
            if (!detector || !detector->activeSelf() || manager->sliding() || curtainCovers()) return;
            if (LevelManager::Stage() != _lastStage) {
                _lastStage = LevelManager::Stage();
                Say("stage " + std::to_string(_lastStage + 1) + "/" + std::to_string(manager->stages().size()) + " of level index " +
                    std::to_string(Game::DataRoomSort::index().value()));
            }
            for (Block* piece : manager->block()->blocks()) {
                if (piece->IsSimulated()) continue;
                Block* wrapper = manager->grid()->TryGetBlockByID(piece->master()->ID);
                if (!wrapper) continue;
                const engine::Vec3 from = camera.worldToScreenPoint(piece->transform()->position());
                const engine::Vec3 to = camera.worldToScreenPoint(wrapper->transform()->position());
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
            const float t = static_cast<float>(_dragStep) / kDragSteps;
            engine::InputInjector::pointerMove(kFinger, {_fromX + (_toX - _fromX) * t, _fromY + (_toY - _fromY) * t});
            if (_dragStep >= kDragSteps) _phase = Phase::Released;
            return;
        }
        case Phase::Released:
            engine::InputInjector::pointerUp(kFinger, {_toX, _toY});
            _phase = Phase::Wait;
            _waitFrames = 2;
            return;
    }
}

}  // namespace scenes
