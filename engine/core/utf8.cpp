/*
 * A single helper measures the sequence at an offset, and both public functions walk the text by
 * the length it returns. Checking stops at the first 0, while repair copies good sequences whole
 * and passes bad input one byte at a time.
 */
#include "engine/core/utf8.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {
// Length of the well-formed sequence at the start of the text, or 0 when it is ill-formed.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be overlong, so the second byte starts at A0; ED A0 would begin a
        // surrogate, so there it ends at 9F.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which would run past the end of a truncated sequence.
    if (text.size() - at < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}
}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = sequenceAt(text, at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

std::string repairUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t n = sequenceAt(text, at)) {
            out.append(text.substr(at, n));
            at += n;
        } else {
            out.append("\xEF\xBF\xBD");
            // Only one byte is skipped, so E2 82 41 becomes two replacement marks followed by the
            // intact 41.
            ++at;
        }
    }
    return out;
}

}  // namespace engine
