#include "scenes/play/route.h"

#include "scenes/play/boot_steps.h"
#include "scenes/play/cleaner_steps.h"
#include "scenes/play/daily_steps.h"
#include "scenes/play/decor_steps.h"
#include "scenes/play/home_steps.h"
#include "scenes/play/mission_steps.h"
#include "scenes/play/tutorial_steps.h"

namespace scenes {

// One line per step. A new step lives in its own file under scenes/play/ and goes in here where
// the player would meet it: it starts in the scene the step before it ends in, and ends in a scene
// the step after it expects (home steps start and end in "MainScene").
PlayRoute homeRoute() {
    PlayRoute route;
    route.push_back(bootStep());
    route.push_back(dressUpExitStep());
    route.push_back(homeArrivalStep());
    route.push_back(decorEditStep());
    route.push_back(homeReturnStep());
    route.push_back(tutorialHomeStep("home at stage 1"));
    route.push_back(levelListStep());
    route.push_back(cleaningLevelStep("first level"));
    route.push_back(tutorialHomeStep("home at stage 2"));
    route.push_back(decorWalkThroughStep());
    route.push_back(tutorialHomeStep("home after decorating"));
    route.push_back(calendarClaimStep());
    route.push_back(giftCounterStep());
    route.push_back(missionTalkStep());
    route.push_back(cleaningLevelStep("mission level"));
    route.push_back(finishedRoomStep());
    return route;
}

}  // namespace scenes
