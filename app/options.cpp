/*
 * Turns the command line into option values and a list of error lines, driven by one constant
 * table of flags. The parser looks each argument up in the table, works out where its value comes
 * from and calls the row's function to store it. The usage text is built from the same rows, so a
 * new row is parsed, named in error messages and listed in the help at once. Errors are gathered
 * while parsing goes on, so a single run can report several mistakes; printing and exiting are
 * left to the caller.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "scenes/roomsort_scene.h"

namespace app {

namespace {

// Reads all of `text` as a number; false when anything is left over or it is not finite.
bool readFloat(std::string_view text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success: "8s" reads
    // as 8 with `end` on the "s", so the end test is what refuses it. It also accepts "inf" and
    // "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool readInt(std::string_view text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for int comes back as an error code, and "3.5" leaves ".5" unread; both
    // fail with `out` untouched.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// "<seconds>=<file>".
bool readShot(std::string_view value, Shot& shot) {
    // Splits at the first "=", so a file name may contain more of them. "--shot=2=a.png" arrives
    // here as "2=a.png", because the parser has already cut at its own first "=".
    const auto eq = value.find('=');
    if (eq == std::string_view::npos || eq + 1 == value.size()) return false;
    if (!readFloat(value.substr(0, eq), shot.at) || shot.at < 0) return false;
    shot.file = std::string(value.substr(eq + 1));
    return true;
}

// "<w>x<h>", each side 1..4096.
bool readSize(std::string_view value, int& width, int& height) {
    const auto x = value.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!readInt(value.substr(0, x), w) || !readInt(value.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return false;
    // Written only once both sides pass, so a refused size leaves the earlier width and height in
    // place. In "10x20x30" the height text is "20x30", which does not read as a whole number.
    width = w, height = h;
    return true;
}

// One flag: its name, the shape of its value for messages (empty: it takes none), and how it
// applies; apply answers false when the value does not read.
struct Flag {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    // A plain function pointer: the lambdas below capture nothing, which lets the table be
    // constexpr, and they reach the options only through `o`.
    bool (*apply)(Options& o, std::string_view value);
};

// Row order is the order of the help text. Flags apply in command-line order, so of several that
// set the same field the last wins, while shots add up.
constexpr Flag kFlags[] = {
    {"--seconds", "<seconds>", "stop after this much time (headless default 30)",
     [](Options& o, std::string_view v) {
         float s = 0;
         if (!readFloat(v, s) || s < 0) return false;
         o.seconds = s;
         return true;
     }},
    {"--data", "<folder>", "where the game saves (default ./data)",
     [](Options& o, std::string_view v) {
         o.data = std::string(v);
         return true;
     }},
    {"--size", "<width>x<height>", "the screen's size in pixels, 1..4096 a side (default 1080x1920)",
     [](Options& o, std::string_view v) { return readSize(v, o.width, o.height); }},
    {"--shot", "<seconds>=<file>", "write the frame at that time as a PNG file (repeatable)",
     [](Options& o, std::string_view v) {
         Shot shot;
         if (!readShot(v, shot)) return false;
         o.shots.push_back(std::move(shot));
         return true;
     }},
    {"--scene", "<name>", "open this scene right after the splash",
     [](Options& o, std::string_view v) {
         o.afterSplash = std::string(v);
         return true;
     }},
    {"--puzzle", "", "open the puzzle scene right after the splash",
     [](Options& o, std::string_view) {
         o.afterSplash = scenes::kRoomSortScene;
         return true;
     }},
    {"--puzzle-play-through", "", "solve every puzzle level once by injected input, then quit",
     [](Options& o, std::string_view) {
         o.afterSplash = scenes::kRoomSortScene;
         o.playThrough = true;
         return true;
     }},
    {"--play-through", "", "play the home game's scripted route, then quit (fails when a step fails)",
     [](Options& o, std::string_view) {
         o.homePlayThrough = true;
         return true;
     }},
    {"--draw-threads", "<count>", "threads drawing each frame, 1..64 (default: as the processor has, at most 8)",
     [](Options& o, std::string_view v) {
         int n = 0;
         // 0 is refused because the options use it to mean that the count is picked from the
         // processor.
         if (!readInt(v, n) || n < 1 || n > 64) return false;
         o.drawThreads = n;
         return true;
     }},
    {"--headless", "", "never open a window",
     [](Options& o, std::string_view) {
         o.headless = true;
         return true;
     }},
    {"--help", "", "show this text",
     [](Options& o, std::string_view) {
         o.help = true;
         return true;
     }},
};

const Flag* find(std::string_view name) {
    for (const Flag& f : kFlags)
        if (f.name == name) return &f;
    return nullptr;
}

// A bare "--" and single-dash text such as "-5" do not count as flags, so "--seconds -5" passes
// "-5" on as the value and the range check refuses it.
bool looksLikeFlag(std::string_view arg) { return arg.size() > 2 && arg.substr(0, 2) == "--"; }

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> args) {
    ParsedOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto eq = arg.find('='); looksLikeFlag(arg) && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = find(name);
        if (!flag) {
            // Only this argument is skipped. In "--foo 3" the "3" is then looked up as a flag too
            // and gives a second error.
            out.errors.push_back("unknown option \"" + std::string(arg) + "\"");
            continue;
        }
        if (flag->value.empty()) {
            // The optional tells "--help=" from "--help": an empty value after "=" is still a
            // value, and is refused.
            if (value) out.errors.push_back(std::string(flag->name) + " takes no value");
            else flag->apply(out.options, {});
            continue;
        }
        if (!value) {
            // `i` stays put here, so in "--data --headless" the missing folder is reported and
            // "--headless" is still parsed next. Text after "=" skips this test.
            if (i + 1 >= args.size() || looksLikeFlag(args[i + 1])) {
                out.errors.push_back(std::string(flag->name) + " wants " + std::string(flag->value));
                continue;
            }
            value = args[++i];
        }
        if (!flag->apply(out.options, *value))
            out.errors.push_back(std::string(flag->name) + " wants " + std::string(flag->value) + ", not \"" +
                                 std::string(*value) + "\"");
    }
    return out;
}

ParsedOptions parseOptions(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string usage() {
    std::string text = "usage: play [options]\n";
    for (const Flag& f : kFlags) {
        std::string left = "  " + std::string(f.name);
        if (!f.value.empty()) left += " " + std::string(f.value);
        // Pads the left column to 32 characters: the "--size" row is 25 long and gets 7 spaces. A
        // longer row keeps a two-space gap instead of being cut by resize.
        if (left.size() < 32) left.resize(32, ' ');
        else left += "  ";
        text += left + std::string(f.help) + "\n";
    }
    return text;
}

}  // namespace app
