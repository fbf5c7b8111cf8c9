#pragma once
// Shared set-up of the fuzz targets: one engine over a temporary data folder for the whole run,
// the log kept quiet, and the input as text.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace fuzz_support {

// A fresh temporary folder, made once per process.
inline const std::filesystem::path& dataFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("hm-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

inline engine::EngineConfig config() {
    engine::EngineConfig c;
    c.dataPath = dataFolder();
    return c;
}

// The engine that lives for the whole run, for readers that need one but keep no files.
inline engine::Engine& sharedEngine() {
    static engine::Engine* engine = [] {
        engine::Log::setEcho(false);
        return new engine::Engine(config());
    }();
    return *engine;
}

// A new engine (a new run of the game) over the same folder; the previous one ends first.
inline engine::Engine& freshEngine() {
    static std::unique_ptr<engine::Engine> engine;
    engine::Log::setEcho(false);
    engine.reset();
    engine = std::make_unique<engine::Engine>(config());
    return *engine;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
