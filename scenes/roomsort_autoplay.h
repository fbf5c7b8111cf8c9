#pragma once
// A scripted play-through of the room-sort scene: solves every stage with injected presses, drags
// and releases (each piece to its own solution area) and reports stages, completions and the index.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace scenes {

// The number of puzzle levels in the settings asset.
int roomSortLevelCount();

class RoomSortAutoplay : public engine::Component {
public:
    // Levels to finish before the play-through stops; each completion moves on with Next.
    int levels = 1;
    // Receives each report line ("stage 1/2", "level complete, index 1", "done").
    std::function<void(const std::string&)> report;

    int levelsDone() const { return _levelsDone; }
    int stagesDone() const { return _stagesDone; }
    bool done() const { return _levelsDone >= levels; }

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    enum class Phase { Wait, Pressed, Dragging, Released };
    void Say(const std::string& line) const;

    Phase _phase = Phase::Wait;
    int _waitFrames = 0;
    int _dragStep = 0;
    float _fromX = 0, _fromY = 0, _toX = 0, _toY = 0;
    int _lastStage = -2;
    bool _pendingNext = false;
    int _levelsDone = 0;
    int _stagesDone = 0;
    engine::ListenerToken _completeToken = 0;
    engine::ListenerToken _stageToken = 0;
};

}  // namespace scenes
