#pragma once
// A visiting character of the home scene: a mission character that stands and offers its level, a
// walker on a designer path, or a roster character in one of the player's extra outfits. Walkers
// and roster characters can be carried into a room, where they wander on the navigation mesh.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/input/pointer.h"
#include "engine/path/path_curve.h"

#include <memory>
#include <string>

namespace engine {
class NavAgent;
class Button;
}  // namespace engine
namespace Game {
class Character;
}
class ModeLevelData;

class NPCsUtilitis : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::DragHandler {
public:
    enum class MovingType { Path = 0, Dragging = 1, Patrolling = 2 };

    // Set up at start: the agent, then the path walk, the outfit or the emotes by kind.
    void Init();
    // The mission of the level is over: talk badge only, emotes go on.
    void DoneMission();
    // Sorting by height over the base of room `roomId`; other ids leave it unchanged.
    void ChangeLayer(int roomId);
    // A roster character dropped on the shown remove button is removed.
    void RemoveCheck();
    void StartCountdown();
    void StartCountdownEmo();
    void StopCountdown();
    bool countdownRunning() const { return static_cast<bool>(countdownCoroutine); }

    virtual void OnPointerDown(engine::PointerEventData& e);
    virtual void OnPointerUp(engine::PointerEventData& e);
    virtual void OnPointerMove(engine::PointerEventData&) {}
    virtual void StartAIStateMachine();
    virtual void MovingFollowPath();
    virtual void AutoPlayAnimationEmo();
    virtual void AutoPatrolling();
    virtual void Flip(engine::Vec3 point);
    virtual void OnPathChanged();

    engine::Handle<Game::Character> character;
    int CostomeIndex = 0;
    std::string cName;
    Zet::NPC npcType = Zet::NPC::Base;
    MovingType movingType = MovingType::Path;
    engine::Handle<engine::NavAgent> agent;
    engine::Vec3 offset;
    engine::Handle<engine::Button> removeBtn;
    engine::Vec3 target;
    engine::RoutineHandle countdownCoroutine;
    engine::Handle<engine::GameObject> missionNotice;
    engine::Handle<engine::GameObject> dialogueNotice;
    bool moving = false;
    // Set by the mission spot; a mission character without one ignores touches.
    std::shared_ptr<ModeLevelData> level;
    bool missionReady = false;
    engine::Handle<engine::PathCurve> pathCreator;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
    float speed = 1;
    float distanceTravelled = 0;
    int roomId = 0;
    engine::Handle<engine::GameObject> hand;

    void onPointerDown(engine::PointerEventData& e) override { OnPointerDown(e); }
    void onPointerUp(engine::PointerEventData& e) override { OnPointerUp(e); }
    void onDrag(engine::PointerEventData& e) override;

protected:
    void start() override { Init(); }
    void update() override;
    void onDisable() override;

private:
    engine::Routine PatrolCountdown();
    engine::Routine EmoteCountdown();
    void SetOrder(int order);
    bool TouchesAllowed() const;
};

// A mission character; it behaves as its base.
class BaseNPC : public NPCsUtilitis {};
