#include "engine/window/window.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/rendering.h"
#include "engine/render/texture.h"
#include "engine/window/audio_device.h"

namespace engine {

namespace {

// While minimised the loop only looks at events, this often.
constexpr double kRestSeconds = 0.05;

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The engine's rows run bottom-up, a texture's top-down: `src` is `width` × `height` RGBA pixels,
// `dst` rows are `pitch` bytes apart.
void copyFlipped(const std::uint8_t* src, int width, int height, std::uint8_t* dst, int pitch) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch),
                    src + static_cast<std::size_t>(height - 1 - y) * row, row);
}

// The same at half size: each pixel the rounded mean of a 2 × 2 block, two at a time in 16-bit
// vector lanes (four source pixels of each row), the last of an odd width on its own.
void halveFlipped(const std::uint8_t* src, int width, int height, std::uint8_t* dst, int pitch) {
    using u8x8 = std::uint8_t __attribute__((vector_size(8)));
    using u8x16 = std::uint8_t __attribute__((vector_size(16)));
    using u16x8 = std::uint16_t __attribute__((vector_size(16)));
    using u16x16 = std::uint16_t __attribute__((vector_size(32)));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const int w = width / 2, h = height / 2;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* upper = src + static_cast<std::size_t>(height - 1 - 2 * y) * row;
        const std::uint8_t* lower = upper - row;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        int x = 0;
        for (; x + 2 <= w; x += 2, upper += 16, lower += 16, out += 8) {
            u8x16 a, b;
            std::memcpy(&a, upper, 16);
            std::memcpy(&b, lower, 16);
            const u16x16 sum = __builtin_convertvector(a, u16x16) + __builtin_convertvector(b, u16x16);
            const u16x8 pairs = __builtin_shufflevector(sum, sum, 0, 1, 2, 3, 8, 9, 10, 11) +
                                __builtin_shufflevector(sum, sum, 4, 5, 6, 7, 12, 13, 14, 15);
            const u8x8 pixels = __builtin_convertvector((pairs + 2) >> 2, u8x8);
            std::memcpy(out, &pixels, 8);
        }
        if (x < w)
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((upper[c] + upper[4 + c] + lower[c] + lower[4 + c] + 2) / 4);
    }
}

}  // namespace

bool Window::displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::open(std::string_view title, std::string* error, std::string* audioError) {
    auto fail = [error](std::string what) {
        if (error) *error = std::move(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL's video did not start");
    std::unique_ptr<Window> w(new Window());
    w->engine_ = &Engine::current();

    SDL_Rect usable{0, 0, Screen::width(), Screen::height()};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = fitWindowToDisplay(usable.w, usable.h, Screen::width(), Screen::height());
    const std::string name(title);
    w->window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                  SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("no window");
    // Frames are drawn on the CPU, so SDL's software renderer scales them straight into the
    // window's own framebuffer. A 3D renderer would add a texture upload and, without a GPU, a
    // software GL pass of its own each frame. Where the window has no framebuffer of its own,
    // SDL's default renderer serves; the usual SDL variables still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    }
    if (!w->renderer_) return fail("no renderer");
    w->updateRefreshRate();
    InputInjector::setTouchSupported(SDL_GetNumTouchDevices() > 0);

    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) why = std::string("SDL's audio did not start: ") + SDL_GetError();
    else if (!(w->audio_ = AudioDevice::open(&why))) why = "no sound device: " + why;
    if (!why.empty() && audioError) *audioError = why;
    return w;
}

Window::~Window() {
    audio_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL frees what SDL keeps for the process.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::updateRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    Screen::setRefreshRate(FramePacer::knownRefreshRate(hz));
}

Letterbox Window::letterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(w, h, Screen::width(), Screen::height());
}

bool Window::canDraw() const { return !minimized_ && !letterbox().empty(); }

void Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void Window::handle(const SDL_Event& e) {
    Engine& engine = *engine_;
    if (e.type == SDL_QUIT) {
        engine.quit();
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.focus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.focus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (minimized_) break;
            minimized_ = true;
            if (audio_) audio_->setPaused(true);
            engine.pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!minimized_) break;
            minimized_ = false;
            if (audio_) audio_->setPaused(false);
            engine.pause(false);
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: updateRefreshRate(); break;
        case SDL_WINDOWEVENT_CLOSE: engine.quit(); break;
        default: break;
        }
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input_.handle(e, Letterbox::fit(w, h, Screen::width(), Screen::height()), w, h);
}

void Window::setVSync(bool on, FramePacer& pacer) {
    if (vSync_ == static_cast<int>(on)) return;
    vSync_ = static_cast<int>(on);
    pacer.setVSyncAvailable(SDL_RenderSetVSync(renderer_, vSync_) == 0);
}

bool Window::runFrame(FramePacer& pacer, const std::function<void()>& afterStep) {
    pumpEvents();
    if (engine_->hasQuit()) return false;
    if (!canDraw()) {
        pacer.rest(kRestSeconds);
        return false;
    }
    engine_->step(pacer.beginFrame(Application::targetFrameRate(), Application::vSyncCount(), Screen::refreshRate()));
    if (afterStep) afterStep();
    if (engine_->hasQuit()) return true;
    setVSync(pacer.wantsVSync(), pacer);
    present(Rendering::renderScreen());
    pacer.endFrame();
    return true;
}

void Window::present(const Texture& frame) {
    if (!canDraw() || !frame.hasPixels()) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, frame.width(), frame.height());
    // Shown at half size or less, the frame goes up as the average of each 2 × 2 block: a quarter
    // of the pixels to upload and scale, and less aliasing than sampling every other pixel.
    const bool halve = !box.empty() && box.width * 2 <= frame.width() && box.height * 2 <= frame.height();
    const int width = halve ? frame.width() / 2 : frame.width(), height = halve ? frame.height() / 2 : frame.height();
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        textureWidth_ = textureHeight_ = 0;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    if (halve) halveFlipped(frame.pixels().data(), frame.width(), frame.height(), static_cast<std::uint8_t*>(pixels), pitch);
    else copyFlipped(frame.pixels().data(), frame.width(), frame.height(), static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(texture_);

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (box.empty()) {
        SDL_RenderClear(renderer_);
    } else {
        // The frame covers the box; only the bars beside it (or above and below) are cleared.
        const SDL_Rect bars[] = {{0, 0, outW, box.y},
                                 {0, box.y + box.height, outW, outH - box.y - box.height},
                                 {0, box.y, box.x, box.height},
                                 {box.x + box.width, box.y, outW - box.x - box.width, box.height}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        const SDL_Rect to{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
