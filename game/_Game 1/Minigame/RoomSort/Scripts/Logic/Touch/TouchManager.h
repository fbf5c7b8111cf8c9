#pragma once
// Picks up, drags and drops the pieces: finds the piece under the finger, moves it with the
// finger, runs the board's check every frame while it is held, and hands it to the board at release.

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/event.h"
#include "engine/input/pointer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace Game {
class UITouchDetector;
}

namespace Game::RoomSort {

class Block;
class LevelGrid;

class TouchManager : public Korbit::MonoSingleton<TouchManager> {
public:
    static std::string_view FullName() { return "Game.RoomSort.TouchManager"; }

    void OnPointerDown(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);
    void OnPointerUp(engine::PointerEventData& data);
    // The camera's screen-to-world point of (x, y, 0), with z 0.
    engine::Vec3 WorldPos(engine::Vec2 screen) const;
    engine::RaycastHit2D ShootCast(engine::Vec2 screen) const;

    // The held piece; none once it is destroyed.
    Block* block() const { return _block.get(); }
    bool touchDown() const { return _touchDown; }
    engine::GameObject* touchDetectorObject();

    engine::Handle<engine::Camera> _camera;
    engine::Handle<UITouchDetector> _touchDetector;
    engine::Handle<LevelGrid> _grid;
    int _targetLayer = engine::Physics2D::kDefaultRaycastLayers;
    float _rayDistance = 10.0f;

protected:
    bool _dontDestroyOnLoad() const override { return false; }
    void OnCreated() override;
    void OnDestroyed() override;
    void update() override;

private:
    void InputOn() { SetInput(true); }
    void InputOff() { SetInput(false); }
    void SetInput(bool on);
    void StaticBus_LevelLoadEnd(EventLevelLoadEnd&) { InputOn(); }
    void StaticBus_LevelReadyToPlay(EventLevelReadyToPlay&) { InputOn(); }
    void StaticBus_LevelStageNext(EventLevelStageNext&) { InputOn(); }
    void StaticBus_LevelStageComplete(EventLevelStageComplete&) { InputOff(); }
    void StaticBus_LevelPlay(EventLevelPlay&) { InputOff(); }
    // Only pieces of the stage being played answer a press.
    static bool Playable(const Block* piece);

    bool _touchDown = false;
    engine::Vec3 _origin;
    engine::Vec3 _offset;
    engine::Handle<Block> _block;
    engine::Handle<engine::GameObject> _touchObject;
    engine::ListenerToken _downToken = 0, _dragToken = 0, _upToken = 0;
};

}  // namespace Game::RoomSort
