#pragma once
// Reward icons flying across the home screen: after a win (while "progressEff" is set) and for
// gems claimed from a point of the world.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

class UIClaimEffect : public engine::Component {
public:
    // One kind of icon and how many of it fly.
    struct Effect {
        // The icon made for each flight.
        engine::TemplateRef icon;
        // Not used.
        engine::Handle<engine::Transform> startPos;
        // Where the icons fly to.
        engine::Handle<engine::Transform> endPos;
        int numOfEffect = 0;
        // Seconds between icons.
        float delayTimeSpawn = 0;
        // Spread of the start point.
        float randomSpawn = 0;
    };

    static constexpr const char* ProgressKey = "progressEff";
    // Time an icon waits, then flies.
    static constexpr float FlightDelay = 0.15f;
    static constexpr float FlightTime = 0.75f;

    std::vector<Effect> startEffect;
    float delayBeforeStart = 3;
    Effect gemClaimEffect;

    // Flies the gem icons from a point of the world.
    void Claim(engine::Vec2 startPos);

protected:
    void start() override;

private:
    engine::Routine FlyAfterWin();
    engine::Routine FlyGems(engine::Vec2 from);
    // Starts an icon's flight; it is destroyed when it arrives.
    void Fly(engine::GameObject& icon, const Effect& effect);
};
