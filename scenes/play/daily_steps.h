#pragma once
// Play-through steps of the home scene's daily draws: the login calendar and the timed gift.

#include <memory>

#include "scenes/play/play_through.h"

namespace scenes {

// At tutorial stage 3: the calendar pops up on day 1 and its claim gives the day's gems.
std::unique_ptr<PlayStep> calendarClaimStep();
// At tutorial stage 4: the gift box stands in the house and its counter runs.
std::unique_ptr<PlayStep> giftCounterStep();

}  // namespace scenes
