#pragma once
// Game time, the wall clock and the random source, all read through the running engine.

#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

// Time of the current frame.
class Time {
public:
    // Scaled delta of this frame; inside a fixed step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled time since start-up, at the start of this frame.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static float fixedTime();
    static int frameCount();
    static bool inFixedTimeStep();
};

// The wall clock. Follows the system clock until a test sets it; a set clock then advances with
// unscaled engine time.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint utcNow();
    // Local time as a UTC time point shifted by the local offset.
    static TimePoint localNow();
    static std::int64_t unixSeconds();
    static void set(TimePoint utc);
    static void setLocalOffset(std::chrono::seconds offset);
    static std::chrono::seconds localOffset();
    static void followSystem();
};

// The engine's random source; seeded per engine so runs repeat.
class Random {
public:
    // Uniform in [min, max] for floats.
    static float range(float min, float max);
    // Uniform in [min, max) for ints; max <= min gives min.
    static int range(int min, int max);
    static float value();
    // Uniform in [0, bound) from the system's cryptographic source, for draws that must not be
    // predictable; bound must be above 0.
    static std::uint32_t secureRange(std::uint32_t bound);
    static void seed(std::uint64_t seed);
    static std::mt19937_64& generator();
};

}  // namespace engine
