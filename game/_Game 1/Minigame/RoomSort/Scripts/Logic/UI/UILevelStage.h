#pragma once
// The stage progress bar: empty at each level load, one stage's share fuller as each stage slides
// in, full when the level is complete.

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace Game::RoomSort {

class UILevelStage : public engine::Component {
public:
    engine::Handle<engine::Image> _imageFill;
    const engine::Tween& tween() const { return _tween; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void StaticBus_LevelLoadStart(EventLevelLoadStart&);
    void StaticBus_LevelStageTransition(EventLevelStageTransition& e);
    void StaticBus_LevelComplete(EventLevelComplete&);
    void FillTo(float end, float duration);

    engine::Tween _tween;
};

}  // namespace Game::RoomSort
