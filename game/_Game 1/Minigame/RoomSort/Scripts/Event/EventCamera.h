#pragma once
// Camera framing requests: fit a world box into the start rectangle over a duration.

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Game {

struct EventCameraFitBounds : Korbit::IEvent {
    engine::Bounds bounds;
    // Seconds of the size change; the position jumps.
    float duration = 0;
    engine::Ease ease = engine::Ease::OutSine;
};

// Frames only bounds taller than the last framed ones; nothing posts it.
struct EventCameraReconcilation : Korbit::IEvent {
    engine::Bounds Bounds;
    float Duration = 0;
    engine::Ease Ease = engine::Ease::OutSine;
};

}  // namespace Game
