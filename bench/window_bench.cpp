// Cost of the window's own part of a frame: SDL's events, uploading a 1080 × 1920 frame (rows
// flipped), scaling it into a 540 × 960 window with linear filtering and presenting it, on SDL's
// software renderer over the dummy video driver (no display needed).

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

void BM_WindowPartOfAFrame1080x1920(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "hm-window-bench";
    Engine engine(config);
    std::string error;
    auto window = Window::open("bench", &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_SetWindowSize(window->sdlWindow(), 540, 960);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->sdlRenderer(), &info);
    Texture frame("frame", 1080, 1920);
    std::uint8_t* p = frame.mutablePixels();
    for (std::size_t i = 0; i < 1080u * 1920u * 4u; ++i) p[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) {
        window->pumpEvents();
        window->present(frame);
    }
    state.SetLabel(info.name);
}
BENCHMARK(BM_WindowPartOfAFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
