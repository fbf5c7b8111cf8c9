/*
 * Builds the text of a log line, with or without a rich-text colour tag. A missing or nearly white
 * colour leaves the text plain, so default lines carry no markup.
 */
#include "Korbit/Runtime/Diagnostics/CDebug.h"

#include <algorithm>
#include <cmath>

namespace framework {
namespace {
// Alpha counts too: opaque white passes, half-transparent white does not. The limit is a squared
// distance, about 0.00001 in colour units.
bool IsWhite(const engine::Color& c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
// Clamping first keeps each channel at two hex digits; 0.5 gives 127.5, rounded to 128, or "80".
int Channel(float v) { return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
std::string Hex(const engine::Color& c) { return fmt::format("{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b)); }
}  // namespace

std::string GetLog(std::string_view message, std::optional<engine::Color> colour) {
    if (!colour || IsWhite(*colour)) return std::string(message);
    return fmt::format("<color=#{0}>{1}</color>", Hex(*colour), message);
}

std::string GetLog(std::string_view header, std::string_view message, std::optional<engine::Color> headerColour) {
    if (!headerColour || IsWhite(*headerColour)) return fmt::format("[{0}] {1}", header, message);
    return fmt::format("[<color=#{0}>{1}</color>] {2}", Hex(*headerColour), header, message);
}

}  // namespace framework
