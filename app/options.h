#pragma once
// The command line of the game's executable: flags, their values, and what went wrong with them.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A picture of the screen frame to write once the unscaled time reaches `at`.
struct Shot {
    float at = 0;
    std::filesystem::path file;
};

struct Options {
    // How long to run; unset runs 30 s headless and until the window closes in a window.
    std::optional<float> seconds;
    std::filesystem::path data = "data";
    int width = 1080, height = 1920;
    std::vector<Shot> shots;
    // The scene opened right after the splash (the build list's own at index 1 when empty).
    std::string afterSplash;
    // Solves every puzzle level once by injected input, printing its progress, then quits.
    bool playThrough = false;
    // Plays the home game's scripted route from the splash on, then quits; fails the exit code
    // when a step fails.
    bool homePlayThrough = false;
    // Never opens a window, even with a display.
    bool headless = false;
    // Threads drawing each frame; 0 picks them from the processor.
    int drawThreads = 0;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    // One line per flag that could not be read; the run should not start when there are any.
    std::vector<std::string> errors;
};

// Reads the arguments after the program name. A flag that takes a value reads it from the next
// argument or after "=" ("--seconds 8", "--seconds=8"); a flag never takes another flag as its value.
ParsedOptions parseOptions(std::span<const std::string_view> args);
ParsedOptions parseOptions(int argc, char** argv);

// The flags and what they do, for --help and after a mistake.
std::string usage();

}  // namespace app
