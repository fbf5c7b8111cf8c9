#include "engine/window/window.h"

#include <SDL.h>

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
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    // The engine's rows run bottom-up, the texture's top-down.
    const std::size_t row = static_cast<std::size_t>(frame.width()) * 4;
    const std::uint8_t* src = frame.pixels().data();
    auto* dst = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < frame.height(); ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch),
                    src + static_cast<std::size_t>(frame.height() - 1 - y) * row, row);
    SDL_UnlockTexture(texture_);

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = Letterbox::fit(outW, outH, frame.width(), frame.height());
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
