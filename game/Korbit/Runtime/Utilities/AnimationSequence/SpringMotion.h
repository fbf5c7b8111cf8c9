#pragma once
// A closed-form damped spring: coefficients for one time step, applied to a position and a velocity.

#include "engine/core/math.h"

namespace Korbit {

class SpringMotion {
public:
    struct DampedSpringMotionParams {
        float posPosCoef = 1;
        float posVelCoef = 0;
        float velPosCoef = 0;
        float velVelCoef = 1;
    };

    // Over-, under- or critically damped by the damping ratio; a frequency near 0 stands still.
    static DampedSpringMotionParams CalcDampedSpringMotionParams(float deltaTime, float angularFrequency, float dampingRatio);
    static void UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                         const DampedSpringMotionParams& params);
    static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition, float deltaTime,
                                               float angularFrequency, float dampingRatio);
    static void CalcDampedSimpleHarmonicMotion(engine::Vec2& position, engine::Vec2& velocity, engine::Vec2 equilibriumPosition,
                                               float deltaTime, float angularFrequency, float dampingRatio);
    static void CalcDampedSimpleHarmonicMotion(engine::Vec3& position, engine::Vec3& velocity, engine::Vec3 equilibriumPosition,
                                               float deltaTime, float angularFrequency, float dampingRatio);
};

}  // namespace Korbit
