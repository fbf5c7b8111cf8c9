#pragma once
// A fresh engine over a fresh temporary data folder, stepped frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/core.h"

namespace testing_support {

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("hm-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine_ = std::make_unique<engine::Engine>(config()); }

    engine::EngineConfig config() const {
        engine::EngineConfig c;
        c.dataPath = data_.path();
        return c;
    }
    engine::Engine& engine() { return *engine_; }
    // Ends this run and starts a new one over the same data folder, as a restart of the process.
    void restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(config());
    }
    void step(float dt = 1.0f / 60.0f) { engine_->step(dt); }
    void frames(int n, float dt = 1.0f / 60.0f) { engine_->stepFrames(n, dt); }
    void seconds(float s, float dt = 1.0f / 60.0f) { engine_->run(s, dt); }
    const std::filesystem::path& dataPath() const { return data_.path(); }

    TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
