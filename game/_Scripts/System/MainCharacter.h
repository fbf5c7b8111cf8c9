#pragma once
// The player's avatar in the home scene: walks the navigation mesh, idles with emotes and short
// walks, and can be carried to another room's floor or laid on a bed.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/pointer.h"

namespace engine {
class NavAgent;
}
namespace Game {
class Character;
}
class Room;

class MainCharacter : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::DragHandler,
                      public engine::PointerUpHandler {
public:
    // Sorting by height over the base of the room it stands in; unchanged outside the house rooms.
    void ChangeLayer();
    // Starts the idle countdown, replacing one that runs.
    void StartCountdown();
    // Starts the idle countdown unless one runs.
    void PLayCountDown();
    // A short walk to a random point near by.
    void AutoPatrolling();
    // One of the five automatic emotes, drawn at random.
    void AutoPlayAnimationEmo();
    // Stops the idle countdown.
    void StopCountdown();
    bool countdownRunning() const { return static_cast<bool>(countdownCoroutine); }

    // Pick up, carry and drop, by screen position.
    void OnPress(engine::Vec2 screen);
    void OnDragMove(engine::Vec2 screen);
    void OnRelease();

    engine::Handle<Game::Character> character;
    engine::Handle<engine::NavAgent> agent;
    bool isDragging = false;
    engine::Vec3 startPos;
    engine::Vec3 offset;
    engine::RoutineHandle countdownCoroutine;
    engine::Handle<Room> room;
    engine::Vec3 target;
    bool moving = false;

    void onPointerDown(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    engine::Routine Countdown();
    void SetOrder(int order);
    // Back on its feet after a drop: walking agent and idle countdown.
    void Resume();
};
