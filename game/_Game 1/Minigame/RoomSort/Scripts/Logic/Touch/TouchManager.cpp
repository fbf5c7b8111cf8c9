/*
 * Turns pointer events into the life of one held piece. A press casts into the scene and stores
 * the piece with its distance from the finger, drags move it by that distance, update asks the
 * grid about it each frame, and the release passes it to the grid and clears the shared state.
 * Level events switch the whole path on and off by activating the detector's object.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/TouchManager.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSortingOrder.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/UITouchDetector.h"

namespace Game::RoomSort {

void TouchManager::OnCreated() {
    Korbit::MonoSingleton<TouchManager>::OnCreated();
    // The base call can leave this object no longer alive; such an instance must not hook the
    // detector or the bus.
    if (!alive()) return;
    if (auto* detector = _touchDetector.get()) {
        _downToken = detector->eventPointerDown.add(this, [this](engine::PointerEventData& e) { OnPointerDown(e); });
        _dragToken = detector->eventDrag.add(this, [this](engine::PointerEventData& e) { OnDrag(e); });
        _upToken = detector->eventPointerUp.add(this, [this](engine::PointerEventData& e) { OnPointerUp(e); });
    }
    // Touches stay off until a level event turns them on.
    SetInput(false);
    Korbit::StaticBus<EventLevelLoadEnd>::Subscribe(this, &TouchManager::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<EventLevelReadyToPlay>::Subscribe(this, &TouchManager::StaticBus_LevelReadyToPlay);
    Korbit::StaticBus<EventLevelStageNext>::Subscribe(this, &TouchManager::StaticBus_LevelStageNext);
    Korbit::StaticBus<EventLevelStageComplete>::Subscribe(this, &TouchManager::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelPlay>::Subscribe(this, &TouchManager::StaticBus_LevelPlay);
}

void TouchManager::OnDestroyed() {
    Korbit::MonoSingleton<TouchManager>::OnDestroyed();
    // The detector is reached through a handle and may already be gone, in which case there is
    // nothing to remove.
    if (auto* detector = _touchDetector.get()) {
        detector->eventPointerDown.remove(_downToken);
        detector->eventDrag.remove(_dragToken);
        detector->eventPointerUp.remove(_upToken);
    }
    Korbit::StaticBus<EventLevelLoadEnd>::Unsubscribe(this, &TouchManager::StaticBus_LevelLoadEnd);
    Korbit::StaticBus<EventLevelReadyToPlay>::Unsubscribe(this, &TouchManager::StaticBus_LevelReadyToPlay);
    Korbit::StaticBus<EventLevelStageNext>::Unsubscribe(this, &TouchManager::StaticBus_LevelStageNext);
    Korbit::StaticBus<EventLevelStageComplete>::Unsubscribe(this, &TouchManager::StaticBus_LevelStageComplete);
    Korbit::StaticBus<EventLevelPlay>::Unsubscribe(this, &TouchManager::StaticBus_LevelPlay);
}

engine::GameObject* TouchManager::touchDetectorObject() {
    // Looked up on first use and kept as a handle, so a destroyed object reads as null and is
    // looked up again.
    if (!_touchObject && _touchDetector) _touchObject = _touchDetector->gameObject();
    return _touchObject.get();
}

void TouchManager::SetInput(bool on) {
    // Skips the call when the state already matches, since several events may ask for the same
    // state in a row.
    if (auto* go = touchDetectorObject(); go && go->activeSelf() != on) go->setActive(on);
}

engine::Vec3 TouchManager::WorldPos(engine::Vec2 screen) const {
    engine::Camera* camera = _camera.get();
    // Without a camera every screen point maps to the default vector.
    if (!camera) return {};
    engine::Vec3 p = camera->screenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

engine::RaycastHit2D TouchManager::ShootCast(engine::Vec2 screen) const {
    const engine::Vec3 at = WorldPos(screen);
    // The direction is zero, so the cast does not travel across the plane from the touched point.
    return engine::Physics2D::raycast({at.x, at.y}, {0, 0}, _rayDistance, _targetLayer);
}

bool TouchManager::Playable(const Block* piece) {
    if (!piece || piece->isGrid()) return false;
    LevelManager* manager = LevelManager::hasInstance() ? LevelManager::instance() : nullptr;
    // With no level manager or tray to ask, any piece that is not part of the grid may be picked
    // up.
    if (!manager || !manager->block()) return true;
    return manager->block()->Contains(piece);
}

void TouchManager::OnPointerDown(engine::PointerEventData& data) {
    const engine::RaycastHit2D hit = ShootCast(data.position);
    if (hit.collider) {
        Block* piece = hit.collider->gameObject()->getComponent<Block>();
        if (!Playable(piece)) piece = nullptr;
        // Hitting something that cannot be played stores null, so the later drag, update and
        // release find no piece.
        _block = piece;
        _origin = WorldPos(data.position);
        if (piece) {
            const engine::Vec3 p = piece->transformCached()->position();
            // x and y are relative to the finger, but z is the piece's own, as WorldPos flattens z
            // to 0. A piece at (3, 2) pressed at (2.5, 1) gives (0.5, 1), and a drag to (4, 4)
            // then puts it at (4.5, 5).
            _offset = {p.x - _origin.x, p.y - _origin.y, p.z};
            if (piece->IsSimulated()) piece->Unsimulate();
            Block::Selected() = piece;
            if (auto* order = piece->sortingOrder()) order->SetHeighest(true);
            Korbit::StaticBus<EventTouchOnBlock>::Post(EventTouchOnBlock{{}, piece});
        }
    }
    // Set for a press on empty space too, which is why update also checks for a piece.
    _touchDown = true;
}

void TouchManager::OnDrag(engine::PointerEventData& data) {
    Block* piece = _block.get();
    if (!piece) return;
    const engine::Vec3 at = WorldPos(data.position);
    piece->transformCached()->setPosition({at.x + _offset.x, at.y + _offset.y, _offset.z});
    Korbit::StaticBus<EventBlockDragging>::Post();
}

void TouchManager::update() {
    if (!_touchDown) return;
    Block* piece = _block.get();
    LevelGrid* grid = _grid.get();
    // Runs from update rather than OnDrag, so the check goes on while the finger rests.
    if (piece && grid) grid->CheckDropable(*piece);
}

void TouchManager::OnPointerUp(engine::PointerEventData&) {
    // Posted before anything is cleared, so listeners can still read the held piece and
    // Block::Selected().
    Korbit::StaticBus<EventTouchUp>::Post();
    Block* piece = _block.get();
    // The grid is told of every release, with null when no piece was held.
    if (LevelGrid* grid = _grid.get()) grid->OnTouchUp(piece);
    if (piece)
        if (auto* order = piece->sortingOrder()) order->SetHeighest(false);
    _block.reset();
    Block::Selected().reset();
    _touchDown = false;
}

}  // namespace Game::RoomSort
