#pragma once
// The tutorial hand: swipes on screen between two world points, seen through the gameplay camera,
// over and over until stopped.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventTutorial.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace Game {

class TutorialSwipe : public Korbit::MonoCached {
public:
    // The hand image, a screen-space element.
    engine::Handle<engine::Transform> _transformHand;

    void StartSwipe(engine::Vec3 start, engine::Vec3 end, float duration);
    void StopSwipe();
    const engine::Tween& tween() const { return _tween; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_SwipeStart(EventTutorialSwipeStart& e) { StartSwipe(e.Start, e.End, e.Duration); }
    void StaticBus_SwipeEnd(EventTutorialSwipeEnd&) { StopSwipe(); }
    void StaticBus_HomeReturn(EventHomeReturn&) { StopSwipe(); }

    engine::Tween _tween;
};

}  // namespace Game
