// Cost of the window's own part of a frame: SDL's events, uploading a 1080 × 1920 frame (rows
// flipped), scaling it into a 540 × 960 window with linear filtering and presenting it, on SDL's
// software renderer over the dummy video driver (no display needed). When a display server is
// named, the same on it, in the window as the game opens it.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/window/window.h"

namespace {

using namespace engine;

// Events and the frame on screen, over and over, in a window made by `open`.
void runFrames(benchmark::State& state, bool dummy, int width, int height) {
    if (dummy) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    } else if (!Window::displayNamed()) {
        state.SkipWithError("no display named");
        return;
    } else {
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "hm-window-bench";
    Engine engine(config);
    std::string error;
    auto window = Window::open("bench", &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (width > 0) SDL_SetWindowSize(window->sdlWindow(), width, height);
    window->pumpEvents();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->sdlRenderer(), &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window->sdlRenderer(), &w, &h);
    Texture frame("frame", 1080, 1920);
    std::uint8_t* p = frame.mutablePixels();
    for (std::size_t i = 0; i < 1080u * 1920u * 4u; ++i) p[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) {
        window->pumpEvents();
        window->present(frame);
    }
    state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
}

void BM_WindowPartOfAFrame1080x1920(benchmark::State& state) { runFrames(state, true, 540, 960); }
BENCHMARK(BM_WindowPartOfAFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_WindowPartOfAFrameOnTheDisplay(benchmark::State& state) { runFrames(state, false, 0, 0); }
BENCHMARK(BM_WindowPartOfAFrameOnTheDisplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
