#pragma once
// A scripted play-through of the room-sort scene: solves every stage with injected presses, drags
// and releases (each piece to its own solution area) and reports stages, completions and the index.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace scenes {

// The number of puzzle levels in the settings asset.
int roomSortLevelCount();
// Levels left until the win screen's bar is full (1 to its block size), from the saved index.
int roomSortLevelsToBlockEnd();

// The puzzle's scripted play-through, started when "RoomSort" is the active scene: each settings
// switch once and the replay button, then the levels to the end of the reel bar's block (a hint
// bought on the first, Next after each), the reel opened, the claim, and home behind the curtain,
// where it reports the gem balance and calls `finished`.
void startRoomSortPlayThrough(std::function<void(const std::string&)> report, std::function<void()> finished);

class RoomSortAutoplay : public engine::Component {
public:
    // Levels to finish; each completion but the last moves on with a press of Next.
    int levels = 1;
    // Buys a hint with the rewarded ad before the first piece is moved.
    bool buyHint = false;
    // After the last level: opens the prop reel when the win screen shows it, then presses the
    // tripled claim (the plain one if the ad fails), which goes home behind the curtain.
    bool claimAtEnd = false;
    // Receives each report line ("stage 1/2", "level complete, index 1", "done", "claimed").
    std::function<void(const std::string&)> report;

    int levelsDone() const { return _levelsDone; }
    int stagesDone() const { return _stagesDone; }
    bool done() const { return _levelsDone >= levels; }
    bool claimed() const { return _end == End::Claimed; }

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    enum class Phase { Wait, Pressed, Dragging, Released };
    enum class End { WinScreen, ReelOpened, Claim, ClaimPressed, Claimed };
    void Say(const std::string& line) const;
    // A press this frame and its release the next, at a screen point.
    void Tap(engine::Vec2 at);
    bool Tapping();
    // One frame of the hint purchase; true while it is still going on.
    bool BuyingHint();
    // One frame of the road from the last win screen home.
    void EndStep();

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
    engine::ListenerToken _highlightToken = 0;

    bool _tapPending = false;
    engine::Vec2 _tapAt;
    enum class Hint { Idle, Pressed, Done } _hint = Hint::Idle;
    int _hintFrames = 0;
    int _highlighted = 0;
    End _end = End::WinScreen;
    int _endFrames = 0;
    int _gemsBefore = 0;
};

}  // namespace scenes
