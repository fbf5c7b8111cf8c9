/*
 * Advances a damped spring by its exact solution instead of adding up small steps, so a long frame
 * doesn't make it overshoot or blow up. The coefficients depend only on time step, frequency and
 * damping, so one set serves several axes or springs. Nothing is stored between calls: the caller
 * keeps position and velocity and passes both back in each time.
 */
#include "Korbit/Runtime/Utilities/AnimationSequence/SpringMotion.h"

#include <algorithm>
#include <cmath>

namespace Korbit {

SpringMotion::DampedSpringMotionParams SpringMotion::CalcDampedSpringMotionParams(float dt, float omega, float zeta) {
    constexpr float epsilon = 0.0001f;
    omega = std::max(omega, 0.0f);
    zeta = std::max(zeta, 0.0f);
    DampedSpringMotionParams p;
    // The default coefficients 1, 0, 0, 1 leave position and velocity as they were.
    if (omega < epsilon) return p;
    // The margin around a ratio of 1 matters: zb here, and a in the next branch, go to 0 there and
    // are divided by.
    if (zeta > 1.0f + epsilon) {
        const float za = -omega * zeta;
        const float zb = omega * std::sqrt(zeta * zeta - 1.0f);
        const float z1 = za - zb, z2 = za + zb;
        const float e1 = std::exp(z1 * dt), e2 = std::exp(z2 * dt);
        const float k = 1.0f / (2.0f * zb);
        p.posPosCoef = e1 * k * z2 - z2 * e2 * k + e2;
        p.posVelCoef = e2 * k - e1 * k;
        p.velPosCoef = (z1 * e1 * k - z2 * e2 * k + e2) * z2;
        p.velVelCoef = z2 * e2 * k - z1 * e1 * k;
    } else if (zeta < 1.0f - epsilon) {
        // The frequency of the swing, slowed by damping: omega 10 with ratio 0.6 gives 10 * 0.8 =
        // 8.
        const float a = omega * std::sqrt(1.0f - zeta * zeta);
        const float e = std::exp(-omega * zeta * dt);
        const float c = std::cos(a * dt), s = std::sin(a * dt);
        const float q = e * omega * zeta * s / a;
        p.posPosCoef = e * c + q;
        p.posVelCoef = e * s / a;
        p.velPosCoef = -e * s * a - omega * zeta * q;
        p.velVelCoef = e * c - q;
    } else {
        // With omega 1 and dt 1, e is about 0.368, so the coefficients are 0.736, 0.368, -0.368
        // and 0.
        const float e = std::exp(-omega * dt);
        const float t = dt * e;
        const float f = t * omega;
        p.posPosCoef = f + e;
        p.posVelCoef = t;
        p.velPosCoef = -omega * f;
        p.velVelCoef = e - f;
    }
    return p;
}

void SpringMotion::UpdateDampedSpringMotion(float& position, float& velocity, float equilibriumPosition,
                                            const DampedSpringMotionParams& p) {
    // Both old values are saved first, since each result needs both. With the coefficients for
    // omega 1 and dt 1, an offset of 10 at rest becomes 7.36 with velocity -3.68.
    const float d = position - equilibriumPosition;
    const float v = velocity;
    position = p.posPosCoef * d + p.posVelCoef * v + equilibriumPosition;
    velocity = p.velPosCoef * d + p.velVelCoef * v;
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibriumPosition, float deltaTime,
                                                  float angularFrequency, float dampingRatio) {
    UpdateDampedSpringMotion(position, velocity, equilibriumPosition,
                             CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio));
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(engine::Vec2& position, engine::Vec2& velocity, engine::Vec2 equilibriumPosition,
                                                  float deltaTime, float angularFrequency, float dampingRatio) {
    // Computed once for both axes, which then move independently.
    const auto p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibriumPosition.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibriumPosition.y, p);
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(engine::Vec3& position, engine::Vec3& velocity, engine::Vec3 equilibriumPosition,
                                                  float deltaTime, float angularFrequency, float dampingRatio) {
    const auto p = CalcDampedSpringMotionParams(deltaTime, angularFrequency, dampingRatio);
    UpdateDampedSpringMotion(position.x, velocity.x, equilibriumPosition.x, p);
    UpdateDampedSpringMotion(position.y, velocity.y, equilibriumPosition.y, p);
    UpdateDampedSpringMotion(position.z, velocity.z, equilibriumPosition.z, p);
}

}  // namespace Korbit
