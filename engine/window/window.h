#pragma once
// The game's window over SDL2: the screen frame scaled into it with letterboxing, SDL's events
// into the engine (input, focus, pause on minimise, quit on close or Ctrl+C), the sound device,
// and one turn of the real-time loop. Linked by the app only; tests use SDL's dummy drivers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/window/frame_pacer.h"
#include "engine/window/letterbox.h"
#include "engine/window/sdl_input.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AudioDevice;
class Engine;
class Texture;

class Window {
public:
    // DISPLAY or WAYLAND_DISPLAY names a display server to open a window on.
    static bool displayNamed();
    // Opens a portrait, resizable window sized to fit the display at the running engine's screen
    // aspect, and the sound device (a failing one is reported in `audioError` and the game stays
    // silent). Screen gets the display's refresh rate (60 when unknown) and the touch support.
    // Null, with the reason in `error`, when SDL's video, the window or its renderer fail.
    static std::unique_ptr<Window> open(std::string_view title, std::string* error, std::string* audioError = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands SDL's pending events to the engine: input to the injection (applied at the next
    // frame), focus lost and regained, minimise and restore as pause, close as the engine's quit.
    void pumpEvents();
    // One turn of the loop: events; then, unless the engine quit or the window is minimised or
    // without area (which rests a little instead), one engine step by the pacer's delta, `afterStep`,
    // the frame on screen and the wait for the next. Answers whether a frame ran.
    bool runFrame(FramePacer& pacer, const std::function<void()>& afterStep = {});
    // Shows a screen frame (rows bottom-up), scaled with linear filtering into the letterbox; shown
    // at half size or less, it is scaled from the mean of each 2 × 2 block.
    void present(const Texture& frame);

    // Not minimised and with area.
    bool canDraw() const;
    bool minimized() const { return minimized_; }
    // The frame's place in the window's current size.
    Letterbox letterbox() const;
    const AudioDevice* audio() const { return audio_.get(); }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    Window() = default;
    void handle(const SDL_Event& event);
    void updateRefreshRate();
    void setVSync(bool on, FramePacer& pacer);

    Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::unique_ptr<AudioDevice> audio_;
    SdlInput input_;
    bool minimized_ = false;
    int vSync_ = -1;  // as last asked of the renderer; -1 before the first frame
};

}  // namespace engine
