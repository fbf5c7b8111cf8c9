#pragma once
// The stage-complete overlay: a tick grows with confetti, then the level moves on to the next
// stage; it fades out as the next stage slides in or the level completes.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace Game::RoomSort {

class UILevelStageComplete : public engine::Component {
public:
    const engine::Sequence& sequence() const { return _sequence; }

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::GameObject> _goTick;
    engine::Handle<engine::ParticleSystem> _confetti;
    float _delayStart = 0.5f;
    float _delayEnd = 0.5f;
    float _scaleUp = 1.2f;
    float _scaleDuration = 0.75f;
    float _confettiAt = 0.3f;
    engine::Ease _ease = engine::Ease::InSine;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_LevelStageComplete(EventLevelStageComplete&);
    void StaticBus_LevelStageTransition(EventLevelStageTransition& e) { FadeOut(e.duration); }
    void StaticBus_LevelComplete(EventLevelComplete&) { FadeOut(0.15f); }
    // A new level must not inherit a running overlay that would move it on.
    void StaticBus_LevelLoadStart(EventLevelLoadStart&);
    void FadeOut(float duration);
    void Hide();

    engine::Sequence _sequence;
    engine::Tween _tween;
};

}  // namespace Game::RoomSort
