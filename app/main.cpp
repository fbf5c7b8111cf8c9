// The game's executable: boots the scene list and runs the frame loop headless.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "scenes/build_list.h"
#include "scenes/roomsort_autoplay.h"
#include "scenes/roomsort_scene.h"
#include "scenes/roomsort_settings.h"

namespace {

struct Options {
    float seconds = 30.0f;
    std::filesystem::path data = "data";
    // Opens the room-sort puzzle right after the splash.
    bool puzzle = false;
    // Solves every puzzle level once by injected input, printing its progress, then quits.
    bool playThrough = false;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--puzzle") {
            o.puzzle = true;
            continue;
        }
        if (flag == "--puzzle-play-through") {
            o.puzzle = o.playThrough = true;
            continue;
        }
        if (i + 1 >= argc) break;
        std::string_view value = argv[++i];
        if (flag == "--seconds") std::from_chars(value.data(), value.data() + value.size(), o.seconds);
        else if (flag == "--data") o.data = std::string(value);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    engine::EngineConfig config;
    config.dataPath = std::filesystem::absolute(options.data);
    // Each install and run draws its own random numbers (client ids, rewards); tests keep the fixed seed.
    config.seed = std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::filesystem::create_directories(config.dataPath);

    engine::Engine engine(config);
    scenes::registerAll(engine, options.puzzle ? scenes::kRoomSortScene : std::string_view{});
    engine.scenes().activeSceneChanged.add([&engine, &options](engine::Scene, engine::Scene next) {
        std::printf("[%.2f s] scene \"%s\" (build index %d)\n", engine::Time::unscaledTime(), next.name.c_str(), next.buildIndex);
        if (options.playThrough && next.name == scenes::kRoomSortScene) {
            auto* autoplay = engine::GameObject::create("RoomSortAutoplay")->addComponent<scenes::RoomSortAutoplay>();
            autoplay->levels = scenes::roomSortLevelCount();
            autoplay->report = [&engine](const std::string& line) {
                std::printf("[%.2f s] puzzle: %s\n", engine::Time::unscaledTime(), line.c_str());
                if (line != "done") return;
                // Then each settings switch once and the replay button, with what audio and haptics recorded.
                auto* check = engine::GameObject::create("RoomSortSettingsCheck")->addComponent<scenes::RoomSortSettingsCheck>();
                check->report = [&engine](const std::string& next) {
                    std::printf("[%.2f s] puzzle: %s\n", engine::Time::unscaledTime(), next.c_str());
                    if (next == "settings done") engine.quit();
                };
            };
        }
    });
    engine.boot();
    const float dt = 1.0f / 60.0f;
    while (!engine.hasQuit() && engine::Time::unscaledTime() < options.seconds) engine.step(dt);
    if (!engine.hasQuit()) engine.quit();
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount(), engine::Time::time());
    return 0;
}
