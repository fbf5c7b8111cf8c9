// Tween-step lists from designer files: numbers that do not fit their field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/TweenStep.h"
#include "engine/core/log.h"

namespace {

TEST(TweenStepNumbers, ALoopCountOutsideAnIntKeepsTheDefaultWithALogLine) {
    framework::TweenStepSettings settings;
    engine::Log::Capture log;
    // The loop count, about 6.7e19, is too large even for 64 bits, and 1e300 is beyond a float,
    // yet both are valid JSON.
    framework::step_json::Read(nlohmann::json::parse(R"({"_loopTime":66666666666666666660,"_duration":1e300,"_insertTime":2})"),
                               settings);
    // Bad fields fall back one by one: these two keep their defaults, while the insert time is
    // still read.
    EXPECT_EQ(settings._loopTime, 0);
    EXPECT_EQ(settings._duration, 1.0f);
    EXPECT_EQ(settings._ease, engine::Ease::Linear);
    EXPECT_EQ(settings._insertTime, 2.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"_loopTime\" holds"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"_duration\" holds"), 1);
}

}  // namespace
