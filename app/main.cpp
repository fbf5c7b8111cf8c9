// The game's executable: boots the scene list and runs the frame loop headless, writing pictures
// of the screen frame when --shot asks for them.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/png.h"
#include "engine/render/rendering.h"
#include "scenes/build_list.h"
#include "scenes/play/route.h"
#include "scenes/roomsort_autoplay.h"
#include "scenes/roomsort_scene.h"

namespace {

// A picture of the screen frame to write once the unscaled time reaches `at`.
struct Shot {
    float at = 0;
    std::filesystem::path file;
};

// "<seconds>=<file>"; false when it does not read so.
bool parseShot(std::string_view value, Shot& shot) {
    const auto eq = value.find('=');
    if (eq == std::string_view::npos || eq + 1 == value.size()) return false;
    auto [end, ec] = std::from_chars(value.data(), value.data() + eq, shot.at);
    if (ec != std::errc() || end != value.data() + eq || !(shot.at >= 0)) return false;
    shot.file = std::string(value.substr(eq + 1));
    return true;
}

// "<w>x<h>", each side 1..4096; false when it does not read so.
bool parseSize(std::string_view value, int& width, int& height) {
    const auto x = value.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    auto [we, wc] = std::from_chars(value.data(), value.data() + x, w);
    auto [he, hc] = std::from_chars(value.data() + x + 1, value.data() + value.size(), h);
    if (wc != std::errc() || hc != std::errc() || we != value.data() + x || he != value.data() + value.size()) return false;
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return false;
    width = w, height = h;
    return true;
}

struct Options {
    float seconds = 30.0f;
    std::filesystem::path data = "data";
    int width = 1080, height = 1920;
    std::vector<Shot> shots;
    // The scene opened right after the splash (the build list's own at index 1 when empty).
    std::string afterSplash;
    // Plays the puzzle by injected input to the end of a block of levels, claims and goes home, printing its progress.
    bool playThrough = false;
    // Plays the home game's scripted route from the splash on, then quits; fails the exit code
    // when a step fails.
    bool homePlayThrough = false;
    bool secondsGiven = false;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--puzzle") {
            o.afterSplash = scenes::kRoomSortScene;
            continue;
        }
        if (flag == "--puzzle-play-through") {
            o.afterSplash = scenes::kRoomSortScene;
            o.playThrough = true;
            continue;
        }
        if (flag == "--play-through") {
            o.homePlayThrough = true;
            continue;
        }
        if (i + 1 >= argc) break;
        std::string_view value = argv[++i];
        if (flag == "--seconds") o.secondsGiven = std::from_chars(value.data(), value.data() + value.size(), o.seconds).ec == std::errc();
        else if (flag == "--data") o.data = std::string(value);
        else if (flag == "--scene") o.afterSplash = std::string(value);
        else if (flag == "--shot") {
            Shot shot;
            if (parseShot(value, shot)) o.shots.push_back(std::move(shot));
            else std::fprintf(stderr, "--shot wants <seconds>=<file>, not \"%.*s\"\n", static_cast<int>(value.size()), value.data());
        } else if (flag == "--size" && !parseSize(value, o.width, o.height))
            std::fprintf(stderr, "--size wants <width>x<height> (1..4096), not \"%.*s\"\n", static_cast<int>(value.size()), value.data());
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    engine::EngineConfig config;
    config.dataPath = std::filesystem::absolute(options.data);
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    // Each install and run draws its own random numbers (client ids, rewards); tests keep the fixed seed.
    config.seed = std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::filesystem::create_directories(config.dataPath);

    engine::Engine engine(config);
    scenes::registerAll(engine, options.afterSplash);
    // The puzzle's play-through runs once: from the puzzle scene to the end of a block of levels and home.
    bool puzzleStarted = false;
    if (options.playThrough && !options.secondsGiven) options.seconds = 300;
    engine.scenes().activeSceneChanged.add([&engine, &options, &puzzleStarted](engine::Scene, engine::Scene next) {
        std::printf("[%.2f s] scene \"%s\" (build index %d)\n", engine::Time::unscaledTime(), next.name.c_str(), next.buildIndex);
        if (options.playThrough && !puzzleStarted && next.name == scenes::kRoomSortScene) {
            puzzleStarted = true;
            scenes::startRoomSortPlayThrough(
                [](const std::string& line) { std::printf("[%.2f s] puzzle: %s\n", engine::Time::unscaledTime(), line.c_str()); },
                [&engine] { engine.requestQuit(); });
        }
    });
    // -1 while the home play-through runs (or none was asked for), then 0 done or 1 failed.
    int playOutcome = -1;
    if (options.homePlayThrough) {
        // The route takes some 15 s of game time; a stuck step fails sooner at its own timeout.
        if (!options.secondsGiven) options.seconds = 300;
        engine.scenes().activeSceneChanged.add([&engine, &playOutcome](engine::Scene, engine::Scene) {
            if (engine::findObjectOfType<scenes::PlayThrough>()) return;
            scenes::PlayThrough::start(
                scenes::homeRoute(),
                [](const std::string& line) { std::printf("[%.2f s] play: %s\n", engine::Time::unscaledTime(), line.c_str()); },
                [&engine, &playOutcome](bool ok) {
                    playOutcome = ok ? 0 : 1;
                    engine.requestQuit();
                });
        });
    }
    engine.boot();
    const float dt = 1.0f / 60.0f;
    std::vector<bool> taken(options.shots.size(), false);
    // Nothing is drawn unless a shot asks for it.
    auto takeShots = [&] {
        for (std::size_t i = 0; i < options.shots.size(); ++i) {
            if (taken[i] || engine::Time::unscaledTime() + 1e-4f < options.shots[i].at) continue;
            taken[i] = true;
            std::string error;
            if (engine::png::save(engine::Rendering::renderScreen(), options.shots[i].file, &error))
                std::printf("[%.2f s] shot %s\n", engine::Time::unscaledTime(), options.shots[i].file.string().c_str());
            else
                std::fprintf(stderr, "shot %s failed: %s\n", options.shots[i].file.string().c_str(), error.c_str());
        }
    };
    while (!engine.hasQuit() && !engine.quitRequested() && engine::Time::unscaledTime() < options.seconds) {
        engine.step(dt);
        takeShots();
    }
    if (options.homePlayThrough && playOutcome < 0) {
        std::printf("play: out of time after %.0f s\n", options.seconds);
        playOutcome = 1;
    }
    if (!engine.hasQuit()) engine.quit();
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount(), engine::Time::time());
    return playOutcome > 0 ? 1 : 0;
}
