// Closing the game's window runs the engine's quit, which saves the data blocks (over SDL's dummy
// video driver: no display needed).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Korbit/Runtime/Data/CDataBlock.h"
#include "core_test_support.h"
#include "engine/window/window.h"
#include "support/stepped_clock.h"

using namespace engine;
using framework_tests::DataProbe;
using testing_support::EngineTest;

namespace {

using testing_support::SteppedClock;

class WindowCloseTest : public EngineTest {
protected:
    void playUntilClosed(Uint32 type, Uint8 windowEvent = 0) {
        // SDL reads these when it starts its video and audio, so they are set before the window
        // opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto window = Window::open("test", &error);
        ASSERT_TRUE(window) << error;
        SteppedClock clock;
        FramePacer pacer(clock);
        // A first frame that keeps running shows that the later false comes from the pushed event.
        ASSERT_TRUE(window->runFrame(pacer));
        // Nothing here saves the block itself, so after restart() the 6 has to come from the save
        // made while quitting.
        DataProbe::level().setValue(6);
        SDL_Event e{};
        e.type = type;
        // Only SDL_WINDOWEVENT uses this field; the SDL_QUIT test leaves it at zero.
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        EXPECT_FALSE(window->runFrame(pacer));
        EXPECT_TRUE(engine().hasQuit());
    }
};

TEST_F(WindowCloseTest, ClosingTheWindowSavesTheBlocks) {
    playUntilClosed(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    restart();
    EXPECT_EQ(DataProbe::level().value(), 6);
}

TEST_F(WindowCloseTest, SdlsQuitFromCtrlCSavesTheBlocks) {
    playUntilClosed(SDL_QUIT);
    restart();
    EXPECT_EQ(DataProbe::level().value(), 6);
}

}  // namespace
