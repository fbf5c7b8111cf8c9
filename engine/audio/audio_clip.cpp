/*
 * Turns WAV bytes or a generated tone into interleaved float samples. A file is read whole, its
 * chunks are walked to collect the format fields and the sample bytes, and conversion starts only
 * after the walk, so those two chunks may come in either order. A failed check gives null rather
 * than a partial clip. Length and frame count are worked out from the stored samples, channels and
 * frequency when asked for.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/store/file.h"

namespace engine {

namespace {

// Reads little-endian whatever the machine's own byte order. The cast to unsigned char keeps a
// byte such as 0x80 from being sign-extended over the others. The caller must make sure that four
// bytes are there.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

float sampleAt(std::string_view d, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        const std::uint32_t raw = u32(d, at);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // A NaN or infinity would spoil every sum it is mixed into, so it becomes silence.
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
        // Eight-bit samples are unsigned around 128: 0 gives -1 and 192 gives 0.5.
        case 8: return (static_cast<unsigned char>(d[at]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(u16(d, at)) / 32768.0f;
        case 24: {
            const std::uint32_t raw = static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
                                      static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
                                      static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16;
            // Shifting up and back down spreads the sign bit: 0xFFFFFF becomes 0xFFFFFF00 and then
            // -1.
            const std::int32_t v = static_cast<std::int32_t>(raw << 8) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(u32(d, at)) / 2147483648.0);
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), data_(std::move(data)) {}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f;
}

int AudioClip::samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0; }

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::filesystem::path& path) {
    const auto bytes = store::readAll(path);
    if (!bytes) return nullptr;
    return decodeWav(path.stem().string(), *bytes);
}

std::shared_ptr<AudioClip> AudioClip::decodeWav(std::string name, std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return nullptr;
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::string_view data;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        // Compares with what is left instead of adding size to an offset, which could overflow.
        // The loop condition keeps body within the buffer, so the subtraction can not wrap.
        if (size > b.size() - body) return nullptr;
        if (id == "fmt ") {
            if (size < 16) return nullptr;
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            // The extensible header names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26) format = u16(b, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            // Only a view into the input, so the bytes must outlive the conversion below. A later
            // data chunk replaces an earlier one.
            data = b.substr(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    // The upper limit on the rate also keeps its cast to int in range.
    if (!haveFormat || !haveData || channels < 1 || rate == 0 || rate > 1'000'000) return nullptr;
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32))
        return nullptr;
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are
    // kept.
    const std::size_t count = data.size() / step / channels * channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = sampleAt(data, i * step, bits, isFloat);
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::generate(std::string name, float lengthSeconds, int frequency, int channels,
                                               float toneHz) {
    if (frequency < 1) frequency = 1;
    if (channels < 1) channels = 1;
    // Adding a half rounds to the nearest frame; a negative length gives an empty clip.
    const auto frames = static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * static_cast<float>(frequency) + 0.5f);
    std::vector<float> data(frames * static_cast<std::size_t>(channels), 0.0f);
    if (toneHz > 0)
        for (std::size_t f = 0; f < frames; ++f) {
            const float v = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * toneHz * static_cast<float>(f) / static_cast<float>(frequency));
            for (int c = 0; c < channels; ++c) data[f * channels + c] = v;
        }
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(data));
}

}  // namespace engine
