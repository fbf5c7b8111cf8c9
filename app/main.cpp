// The game's executable: boots the scene list and runs the frame loop, in a window when a display
// is there (else headless), writing pictures of the screen frame when --shot asks for them.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "engine/core/core.h"
#include "engine/render/png.h"
#include "engine/render/rendering.h"
#include "engine/window/window.h"
#include "scenes/build_list.h"
#include "scenes/play/route.h"
#include "scenes/roomsort_autoplay.h"
#include "scenes/roomsort_scene.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

// A window when a display is there and SDL's video starts; else why not, and the run is headless.
std::unique_ptr<engine::Window> openWindow(const app::Options& options) {
    if (options.headless) return nullptr;
    if (!engine::Window::displayNamed()) {
        std::printf("no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless\n");
        return nullptr;
    }
    std::string error, audioError;
    auto window = engine::Window::open("Home makeover", &error, &audioError);
    if (!window) std::printf("no window (%s): running headless\n", error.c_str());
    else if (!audioError.empty()) std::printf("%s: the game goes on silent\n", audioError.c_str());
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::parseOptions(argc, argv);
    for (const std::string& error : parsed.errors) std::fprintf(stderr, "play: %s\n", error.c_str());
    if (!parsed.errors.empty() || parsed.options.help) {
        std::fputs(app::usage().c_str(), parsed.errors.empty() ? stdout : stderr);
        return parsed.errors.empty() ? 0 : 2;
    }
    app::Options options = parsed.options;
    // Lines reach a pipe as they are printed, for scripts that watch a running game.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::EngineConfig config;
    config.dataPath = std::filesystem::absolute(options.data);
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    // Each install and run draws its own random numbers (client ids, rewards); tests keep the fixed seed.
    config.seed = std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::filesystem::create_directories(config.dataPath);

    engine::Engine engine(config);
    engine::Rendering::setDrawThreads(options.drawThreads);
    // Before the boot: the start-up reads the display's refresh rate.
    const std::unique_ptr<engine::Window> window = openWindow(options);
    scenes::registerAll(engine, options.afterSplash);
    // The puzzle's play-through runs once: from the puzzle scene to the end of a block of levels and home.
    bool puzzleStarted = false;
    if (options.playThrough && !options.seconds) options.seconds = 300;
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
        if (!options.seconds) options.seconds = 300;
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
    std::vector<bool> taken(options.shots.size(), false);
    // Headless, nothing is drawn unless a shot asks for it.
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
    if (window) {
        // Real time, until the window closes (or --seconds pass).
        engine::SteadyFrameClock clock;
        engine::FramePacer pacer(clock);
        while (!engine.hasQuit() && (!options.seconds || engine::Time::unscaledTime() < *options.seconds))
            window->runFrame(pacer, takeShots);
    } else {
        // Ctrl+C quits as closing the window does: the engine's quit saves.
        std::signal(SIGINT, [](int) { g_interrupted = 1; });
        std::signal(SIGTERM, [](int) { g_interrupted = 1; });
        const float seconds = options.seconds.value_or(30.0f);
        while (!engine.hasQuit() && !engine.quitRequested() && !g_interrupted && engine::Time::unscaledTime() < seconds) {
            engine.step(1.0f / 60.0f);
            takeShots();
        }
    }
    if (options.homePlayThrough && playOutcome < 0) {
        std::printf("play: out of time after %.0f s\n", options.seconds.value_or(30.0f));
        playOutcome = 1;
    }
    if (!engine.hasQuit()) engine.quit();
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount(), engine::Time::time());
    return playOutcome > 0 ? 1 : 0;
}
