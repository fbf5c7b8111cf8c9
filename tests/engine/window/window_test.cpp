// The window over real SDL, on its dummy video and audio drivers: no display or sound device needed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_ring.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "engine/window/audio_device.h"
#include "engine/window/window.h"
#include "support/engine_fixture.h"
#include "support/stepped_clock.h"

namespace {

using namespace engine;

using testing_support::SteppedClock;

// Writes down the application events it hears, in order.
class AppEventLog : public Component {
public:
    // Borrowed from the test, and must be set before the first event arrives, because the handlers
    // write through it without a check.
    std::vector<std::string>* log = nullptr;
    void onApplicationFocus(bool focused) override { log->push_back(focused ? "focus true" : "focus false"); }
    void onApplicationPause(bool paused) override { log->push_back(paused ? "pause true" : "pause false"); }
    void onApplicationQuit() override { log->push_back("quit"); }
};

// Opens a real window for each test and feeds it made-up SDL events. A constructor cannot abort a
// test, so a failed open is only recorded there, and each test starts by asserting that window_
// exists.
class WindowTest : public testing_support::EngineTest {
protected:
    WindowTest() {
        // SDL picks its drivers from the environment when it initialises, so both must be set
        // before the window opens. The final 1 replaces a value that is already there.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        window_ = Window::open("test", &error, &audioError_);
        if (!window_) ADD_FAILURE() << error;
    }
    // Closes the window while audioError_, whose address the window was given on opening, and the
    // base fixture are still alive.
    ~WindowTest() override { window_.reset(); }

    // Setting the size is not enough by itself: pumping lets the window handle the size change
    // before the test sends positions that depend on it.
    void resize(int w, int h) {
        SDL_SetWindowSize(window_->sdlWindow(), w, h);
        window_->pumpEvents();
    }
    // Events pushed into SDL's queue reach the engine when the window pumps; they apply at the next frame.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Positions are window pixels counted from the top left, unlike the engine's screen, which
    // counts from the bottom left. The which value names the source device and lets a test pose as
    // a touch.
    static void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.windowID = 0;
        push(e);
    }
    static void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels. The device id is the same for each call, so fingers differ by fingerId alone.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Only the key symbol is filled in, not the scan code, so the window has to map keys by
    // symbol.
    static void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }
    // Pumping hands the queued events to the engine and the step starts the frame in which they
    // count. Pressed and released flags hold for one frame, so check them before the next call.
    void pumpAndStep() {
        window_->pumpEvents();
        step();
    }

    std::unique_ptr<Window> window_;
    // Kept apart from the window's own error: the fixture reports a failure only when the window
    // itself is null.
    std::string audioError_;
};

TEST_F(WindowTest, OpensAtTheScreenAspectWithAKnownRefreshRate) {
    ASSERT_TRUE(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    // Window sizes are whole pixels, so the ratio can only come close to 0.5625.
    EXPECT_NEAR(static_cast<double>(w) / h, 1080.0 / 1920.0, 0.01);
    EXPECT_TRUE(SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_RESIZABLE);
    // The dummy display does not say its rate.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(0, &mode);
    EXPECT_EQ(Screen::refreshRate(), mode.refresh_rate > 0 ? mode.refresh_rate : 60);
    EXPECT_EQ(Screen::width(), 1080) << "the engine's screen keeps its size";
    EXPECT_FALSE(Input::touchSupported()) << "no touch device";
}

TEST_F(WindowTest, MouseButtonsArePointersThroughTheLetterboxAfterAResize) {
    ASSERT_TRUE(window_);
    resize(540, 1200);  // bars of 120 above and below, half scale
    mouseButton(SDL_MOUSEBUTTONDOWN, 269, 599);
    pumpAndStep();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // The pixel's centre is 269.5, and at half scale x = 269.5 × 2 = 539. For y the top bar comes
    // off first: (599.5 - 120) × 2 = 959 from the top, which is 1920 - 959 = 961 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 539);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 961);

    resize(1200, 960);  // bars of 330 left and right
    mouseMotion(599 + 50, 479 - 25);
    pumpAndStep();
    // The button pressed before the resize is still held, while the position uses the new layout:
    // x = (649.5 - 330) × 2 = 639 and y = 1920 - 454.5 × 2 = 1011.
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 639);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1011);

    // Outside the frame: clamped to the screen.
    mouseButton(SDL_MOUSEBUTTONUP, 5, 959);
    pumpAndStep();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Column 5 lies in the left bar, so x stops at the centre of the first screen pixel. Row 959
    // is inside the picture and maps normally: 1920 - 959.5 × 2 = 1.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.5f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1);

    // SDL numbers the buttons left 1, middle 2, right 3, while the engine uses left 0, right 1,
    // middle 2, so the mapping is not a mere subtraction.
    mouseButton(SDL_MOUSEBUTTONDOWN, 600, 480, SDL_BUTTON_RIGHT);
    pumpAndStep();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    mouseButton(SDL_MOUSEBUTTONUP, 600, 480, SDL_BUTTON_RIGHT);
    mouseButton(SDL_MOUSEBUTTONDOWN, 600, 480, SDL_BUTTON_MIDDLE);
    pumpAndStep();
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_TRUE(Input::getMouseButtonDown(2));
}

TEST_F(WindowTest, MouseEventsMadeFromTouchesAreIgnored) {
    ASSERT_TRUE(window_);
    // SDL can send a mouse event alongside a touch and marks it with this id. Taking both would
    // count one finger twice, and would also report a mouse where there is none.
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouseMotion(20, 20, SDL_TOUCH_MOUSEID);
    pumpAndStep();
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(WindowTest, TouchesArePointersFromZeroInOrderOfTouchDownWithFreedIdsReused) {
    ASSERT_TRUE(window_);
    resize(540, 960);
    // SDL's ids can be any number; the engine hands out small ones from 0 in order of arrival.
    // With the window at exactly half size there are no bars, so the fraction (0.25, 0.75) becomes
    // x = 0.25 × 1080 = 270 and y = (1 - 0.75) × 1920 = 480.
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2002, 0.25f, 0.75f);
    pumpAndStep();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 540);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 960);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.x, 270);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.y, 480);
    EXPECT_TRUE(Input::getMouseButtonDown(0)) << "button 0 follows the first touch";

    finger(SDL_FINGERMOTION, 2002, 0.5f, 0.75f);
    finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 4004, 0.1f, 0.1f);  // never seen down
    finger(SDL_FINGERUP, 4004, 0.1f, 0.1f);
    pumpAndStep();
    // The lifted finger stays in the list for this one frame so that its Ended phase can be seen.
    // The unknown finger 4004 adds no entry. The other finger moved from 0.25 to 0.5 of the width,
    // which is 270 screen pixels.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::getTouch(1).deltaPosition.x, 270);

    finger(SDL_FINGERDOWN, 3003, 0, 0);
    pumpAndStep();
    // The ended touch is gone, so finger 2002 moves up to index 0 and the new one follows at index
    // 1 with id 0. The list keeps the order of touching down, so an index is not a finger id.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0) << "the freed id is taken again";
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    // The corner of the window would map to the very edge of the screen; it is held to the centre
    // of the corner pixel.
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.x, 0.5f);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.y, 1919.5f);
}

TEST_F(WindowTest, WheelAndKeys) {
    ASSERT_TRUE(window_);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(wheel);
    // The event is reused, so the vertical amount is cleared to keep it from being added twice.
    // The flipped direction reverses the sign, turning the 1 into -1.
    wheel.wheel.preciseY = 0;
    wheel.wheel.preciseX = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_q);
    pumpAndStep();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, -1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Q));

    // A held key repeats in SDL; the back key is one key-down.
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    pumpAndStep();
    // The repeated event leaves the key held but gives no second key-down, so a long press acts
    // once. The scroll amount belongs to a single frame and is back at 0.
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_q);
    pumpAndStep();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Q));

    // The platform's back key is the back key too.
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    pumpAndStep();
    // Escape was released above, so this key-down can only come from the platform key mapped onto
    // it.
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
}

TEST_F(WindowTest, TypedTextBackspaceAndEnterGoToTheFocusedField) {
    ASSERT_TRUE(window_);
    Canvas* canvas = ui::createCanvas("canvas");
    auto* field = ui::createUIObject("field", canvas->transform())->gameObject()->addComponent<InputField>();
    auto* other = ui::createUIObject("other", canvas->transform())->gameObject()->addComponent<InputField>();
    std::string ended;
    field->onEndEdit.add([&](const std::string& t) { ended = t; });
    step();
    // Typed text goes to the field that has focus; the second field is there to show that it gets
    // nothing.
    field->activateInputField();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by that array's size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "abc");
    push(text);
    // Characters arrive as text events and Backspace as a key event. Both are handled in one pump
    // and must keep their order: "abc" first, then one character less.
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    pumpAndStep();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(other->text(), "");
    key(SDL_KEYDOWN, SDLK_RETURN);
    pumpAndStep();
    // Enter ends the edit: the listener receives the final text and the field gives up its focus.
    EXPECT_EQ(ended, "ab");
    EXPECT_FALSE(field->isFocused());
}

// The press is aimed at the pixels SDL really drew, not at a computed place, so the path from
// screen to window and the path back from window to screen have to agree.
TEST_F(WindowTest, APressOnTheDrawnPixelsOfAButtonClicksIt) {
    ASSERT_TRUE(window_);
    resize(600, 900);
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* rt = ui::createUIObject("Button", canvas->transform());
    rt->setSizeDelta({200, 120});
    // The offset is from the canvas centre, (540, 960), so the button's centre is at (790, 360) on
    // the screen. At a scale of 900 / 1920 with side bars of about 47 pixels, that is near (417,
    // 731) in the window.
    rt->setAnchoredPosition({250, -600});
    rt->gameObject()->addComponent<Image>()->setColor({1, 0, 0, 1});
    int clicks = 0;
    rt->gameObject()->addComponent<Button>()->onClick.add([&] { ++clicks; });

    SteppedClock clock;
    FramePacer pacer(clock);
    ASSERT_TRUE(window_->runFrame(pacer));
    // Where the button's red lands in the window, as SDL drew it.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_->sdlRenderer(), &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    ASSERT_EQ(SDL_RenderReadPixels(window_->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0)
        << SDL_GetError();
    // The average position of the red pixels gives the button's centre. The thresholds leave room
    // for scaled colours, and this format stores bytes in the order red, green, blue, alpha
    // whatever the machine's byte order.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(y * w + x)]);
            if (p[0] > 200 && p[1] < 50 && p[2] < 50) sumX += x, sumY += y, ++count;
        }
    // Must stop the test when nothing was found, because the sums are divided by count below.
    ASSERT_GT(count, 0) << "the button is on screen";
    // 200 × 120 screen pixels at 900 / 1920 scale.
    EXPECT_NEAR(count, 200 * 120 * (900.0 / 1920) * (900.0 / 1920), 300);
    const int x = static_cast<int>(sumX / count), y = static_cast<int>(sumY / count);
    EXPECT_GT(x, 300) << "right of the centre";
    EXPECT_GT(y, 600) << "low in the window";

    // Press and release go into separate frames, and the click counts once both have been handled
    // over the button.
    mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    ASSERT_TRUE(window_->runFrame(pacer));
    mouseButton(SDL_MOUSEBUTTONUP, x, y);
    ASSERT_TRUE(window_->runFrame(pacer));
    EXPECT_EQ(clicks, 1);
    // A press off the button's pixels clicks nothing.
    mouseButton(SDL_MOUSEBUTTONDOWN, 300, 450);
    // The middle of the window maps to about (540, 960) on the screen, while the button spans x
    // from 690 to 890.
    window_->runFrame(pacer);
    mouseButton(SDL_MOUSEBUTTONUP, 300, 450);
    window_->runFrame(pacer);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, TheFrameShowsTopUpAndAtHalfSizeAsTheRoundedMeanOfEachBlock) {
    ASSERT_TRUE(window_);
    // Red runs along the rows, green up the screen (the engine's rows run bottom-up), blue mixes both.
    Texture frame("frame", 1080, 1920);
    std::uint8_t* p = frame.mutablePixels();
    // Gives the colour from the position alone, so the expected values are worked out again and
    // not read back from the frame. Each result is below 256, and the cast to a byte loses
    // nothing.
    auto at = [](int x, int y, int c) {
        const int v[] = {x % 251, (y / 3) % 256, (x * 7 + y * 13) % 256, 255};
        return v[c];
    };
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            for (int c = 0; c < 4; ++c) p[(static_cast<std::size_t>(y) * 1080 + x) * 4 + c] = static_cast<std::uint8_t>(at(x, y, c));
    struct Case {
        int width, height, scale;
    };
    // Both sizes have the frame's exact aspect, so there are no bars and a window pixel stands for
    // one frame pixel or for a 2 × 2 block.
    for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 2}}) {
        resize(c.width, c.height);
        window_->present(frame);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window_->sdlRenderer(), &w, &h);
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        std::vector<std::uint8_t> shown(static_cast<std::size_t>(w) * h * 4);
        ASSERT_EQ(SDL_RenderReadPixels(window_->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), w * 4), 0)
            << SDL_GetError();
        // Mismatches are counted and reported once per size, which keeps a broken picture from
        // printing thousands of failures. The steps of 7 and 5 check a sample of the pixels, and
        // alpha is left out.
        int wrong = 0;
        for (int wy = 0; wy < h; wy += 7)
            for (int wx = 0; wx < w; wx += 5)
                for (int ch = 0; ch < 3; ++ch) {
                    // Window row 0 is the frame's top row.
                    const int fx = wx * c.scale, fy = 1920 - c.scale * (wy + 1);
                    // At scale 2, window row 0 covers frame rows 1918 and 1919, and row 959 covers
                    // rows 0 and 1. Adding n / 2 before dividing rounds to the nearest value: a
                    // sum of 10 over 4 pixels is 2.5 and gives 3. At scale 1 the sum is unchanged.
                    int sum = 0;
                    for (int dy = 0; dy < c.scale; ++dy)
                        for (int dx = 0; dx < c.scale; ++dx) sum += at(fx + dx, fy + dy, ch);
                    const int n = c.scale * c.scale;
                    wrong += shown[(static_cast<std::size_t>(wy) * w + wx) * 4 + ch] != (sum + n / 2) / n;
                }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height;
    }
}

TEST_F(WindowTest, FocusMinimiseAndCloseGiveFocusPauseAndQuitInOrder) {
    ASSERT_TRUE(window_);
    std::vector<std::string> log;
    GameObject::create("log")->addComponent<AppEventLog>()->log = &log;
    SteppedClock clock;
    FramePacer pacer(clock);
    ASSERT_TRUE(window_->runFrame(pacer));
    // Taken after one normal frame, so the counts below show exactly how many frames ran
    // afterwards.
    const int frames = Time::frameCount();

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window_->pumpEvents();
    EXPECT_TRUE(window_->minimized());
    // No frames while minimised, and time does not jump when it comes back.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(window_->runFrame(pacer));
    // A false result from runFrame means that no frame ran; it does not by itself mean that the
    // application has quit. A loop has to ask hasQuit to tell the two apart.
    EXPECT_EQ(Time::frameCount(), frames);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window_->runFrame(pacer));
    EXPECT_EQ(Time::frameCount(), frames + 1);
    // The first frame after the return gets one normal step, not the quarter-second maximum that a
    // long gap would give.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-5);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The close request is handled while events are pumped, so this call ends before a frame is
    // run.
    EXPECT_FALSE(window_->runFrame(pacer));
    EXPECT_TRUE(engine().hasQuit());
    // Events are passed on in the order SDL sent them: losing focus comes before the pause, and on
    // return the pause ends before focus comes back.
    EXPECT_EQ(log, (std::vector<std::string>{"focus false", "pause true", "pause false", "focus true", "quit"}));
}

TEST_F(WindowTest, TheLoopStepsByTheClockAndApplicationQuitEndsIt) {
    ASSERT_TRUE(window_);
    // Switches pacing from the display to the target rate, so the steps depend on the stepped
    // clock alone.
    Application::setVSyncCount(0);
    Application::setTargetFrameRate(60);
    SteppedClock clock;
    FramePacer pacer(clock);
    std::vector<float> deltas;
    for (int i = 0; i < 4; ++i) {
        window_->runFrame(pacer, [&] { deltas.push_back(Time::unscaledDeltaTime()); });
        // The clock jumps after the second call has returned, so the third step sees it: 0.5
        // seconds, cut to 0.25. The fourth is back to normal.
        clock.t += i == 1 ? 0.5 : 0.0;  // a stall in the second frame
    }
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_NEAR(deltas[0], 1.0f / 60, 1e-5);
    EXPECT_NEAR(deltas[1], 1.0f / 60, 1e-5);
    EXPECT_NEAR(deltas[2], 0.25f, 1e-5);
    EXPECT_NEAR(deltas[3], 1.0f / 60, 1e-5);

    Application::quit();
    // Quitting from code takes effect during the next frame, which still runs to its end and
    // returns true. The call after that runs nothing.
    EXPECT_TRUE(window_->runFrame(pacer));
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_FALSE(window_->runFrame(pacer));
}

// Calls the callback directly with the ring as its user data, so no window or sound device takes
// part. The length is in bytes, as SDL passes it: four floats are 16.
TEST(AudioDeviceCallback, DrainsTheRingAndCountsAnUnderrun) {
    AudioRing ring(64);
    const std::vector<float> mixed = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    ring.write(mixed.data(), mixed.size());
    // Filled with 9 so that samples the callback fails to write would stand out.
    std::vector<float> device(4, 9.0f);
    AudioDevice::callback(&ring, reinterpret_cast<std::uint8_t*>(device.data()), 4 * sizeof(float));
    EXPECT_EQ(device, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ring.underruns(), 0u);
    AudioDevice::callback(&ring, reinterpret_cast<std::uint8_t*>(device.data()), 4 * sizeof(float));
    // Two samples are left for a request of four. The rest is written as silence, and the
    // shortfall counts as one underrun, not one per missing sample.
    EXPECT_EQ(device, (std::vector<float>{0.5f, 0.6f, 0, 0}));
    EXPECT_EQ(ring.underruns(), 1u);
    EXPECT_EQ(ring.available(), 0u);
}

}  // namespace
