#pragma once
// The puzzle's level events on the framework bus: loading, stage progress, completion and the
// player's requests (next, replay, try again, play, skip, hint).

#include "Korbit/Runtime/Patterns/EventBus/IEvent.h"

namespace Game {

struct EventLevelLoadStart : Korbit::IEvent {};
struct EventLevelLoadEnd : Korbit::IEvent {};
struct EventLevelStageCreated : Korbit::IEvent {};
struct EventLevelStageComplete : Korbit::IEvent {};
struct EventLevelComplete : Korbit::IEvent {
    // Nothing reads it; posted false by the level flow.
    bool SetUpRoot = true;
};
struct EventLevelNext : Korbit::IEvent {};
struct EventLevelWinReplay : Korbit::IEvent {};
struct EventLevelReplay : Korbit::IEvent {};
struct EventLevelPlay : Korbit::IEvent {};
struct EventLevelSkip : Korbit::IEvent {};
struct EventLevelHint : Korbit::IEvent {};
struct EventLevelResult : Korbit::IEvent {
    bool IsWin = false;
};
struct EventLevelStageChanged : Korbit::IEvent {};
struct EventLevelStarted : Korbit::IEvent {};
struct EventLevelTryagain : Korbit::IEvent {};

}  // namespace Game
