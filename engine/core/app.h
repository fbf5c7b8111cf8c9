#pragma once
// The running application and the screen it draws to; every value is settable for tests.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Application {
public:
    // The folder where everything the game writes lives.
    static const std::filesystem::path& persistentDataPath();
    // The designer content folder (holds Resources/).
    static const std::filesystem::path& contentPath();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);
    static const std::string& platform();
    static void setPlatform(std::string name);
    static const std::string& version();
    static void setVersion(std::string version);
    static bool isEditor() { return false; }
    // Asks the platform to open an address; headless runs keep the addresses asked for, in order.
    static void openURL(std::string url);
    static const std::vector<std::string>& openedURLs();
    static bool isMobilePlatform();
    // Asks the frame loop to quit after this frame.
    static void quit();
    static bool isQuitting();
};

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    // The part of the screen not covered by notches, in pixels.
    static Rect safeArea();
    static void setSafeArea(Rect area);
    static int refreshRate();
    static void setRefreshRate(int hz);
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation o);
    static float dpi();
};

}  // namespace engine
