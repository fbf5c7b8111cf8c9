/*
 * Checks that AudioClip turns WAV bytes into floats from -1 to 1, gives null for input it cannot
 * decode, and generates silence and tones. The helpers build WAV files in memory field by field,
 * so a test can pick the format, channels, rate and sample bits and can damage the result. Most
 * tests hand the bytes straight to decodeWav; one writes them to a temporary file to cover loadWav
 * and the clip's name.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// WAV numbers are stored low byte first, so 0x1234 becomes 34 12 on any host.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A WAV file with the given format, sample bits and raw sample bytes.
std::string wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& samples,
                bool extraChunk = false) {
    std::string fmt;
    put16(fmt, format);
    put16(fmt, channels);
    put32(fmt, rate);
    // Bytes per second, then bytes per frame. Stereo 16-bit at 4 Hz gives 4 x 2 x 16 / 8 = 16 and
    // 4.
    put32(fmt, rate * channels * bits / 8);
    put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
    put16(fmt, bits);
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    // A chunk the decoder has no use for, placed before the data. Its size says 3 but it takes 4
    // bytes, so a reader that skips only the stated size would miss the start of "data".
    if (extraChunk) {
        body += "LIST";
        put32(body, 3);
        body += "abc";
        body += '\0';  // odd chunks are padded
    }
    body += "data";
    put32(body, static_cast<std::uint32_t>(samples.size()));
    body += samples;
    std::string out = "RIFF";
    // The RIFF size counts what follows it, from "WAVE" to the last sample.
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

// The cast keeps the two's complement bits: -16384 is written as 0xC000.
std::string pcm16(std::initializer_list<std::int16_t> values) {
    std::string s;
    for (auto v : values) put16(s, static_cast<std::uint16_t>(v));
    return s;
}

}  // namespace

TEST(AudioClip, Decodes16BitStereoFromAFile) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "click.wav";
    // The stream is a temporary, so the file is flushed and closed before it is loaded. Eight
    // values in two channels are four frames, which last one second at 4 Hz; samples() counts
    // frames, not values.
    std::ofstream(path, std::ios::binary) << wav(1, 2, 4, 16, pcm16({16384, -16384, 0, 32767, -32768, 0, 1, 2}), true);
    auto clip = AudioClip::loadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 4);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // 16-bit values are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1. Index 4
    // is the left side of the third frame.
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
    EXPECT_FLOAT_EQ(clip->data()[4], -1.0f);
}

TEST(AudioClip, DecodesOtherSampleFormats) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 is the lowest value. The braces
    // build the string from single characters, which keeps the zero byte.
    auto u8 = AudioClip::decodeWav("a", wav(1, 1, 2, 8, std::string{static_cast<char>(0), static_cast<char>(128)}));
    ASSERT_NE(u8, nullptr);
    EXPECT_FLOAT_EQ(u8->data()[0], -1.0f);
    EXPECT_FLOAT_EQ(u8->data()[1], 0.0f);

    // Low byte first this is 0xC00000, or -4194304, and divided by 8388608 it gives -0.5.
    std::string s24{static_cast<char>(0), static_cast<char>(0), static_cast<char>(0xC0)};  // -0.5
    auto i24 = AudioClip::decodeWav("b", wav(1, 1, 1, 24, s24));
    ASSERT_NE(i24, nullptr);
    EXPECT_FLOAT_EQ(i24->data()[0], -0.5f);

    std::string f32(4, '\0');
    const float quarter = 0.25f;
    std::memcpy(f32.data(), &quarter, 4);
    // Format 3 is IEEE float, whose samples are taken as they are.
    auto f = AudioClip::decodeWav("c", wav(3, 1, 1, 32, f32));
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->data()[0], 0.25f);
}

TEST(AudioClip, DamagedOrMissingFilesGiveNull) {
    const std::string good = wav(1, 1, 8000, 16, pcm16({1, 2, 3}));
    EXPECT_NE(AudioClip::decodeWav("ok", good), nullptr);
    EXPECT_EQ(AudioClip::decodeWav("short", good.substr(0, good.size() - 2)), nullptr);  // data runs past the end
    EXPECT_EQ(AudioClip::decodeWav("empty", ""), nullptr);
    EXPECT_EQ(AudioClip::decodeWav("riff", "RIFX" + good.substr(4)), nullptr);
    // Format 2 is ADPCM, a compressed format, unlike the PCM and float samples above.
    EXPECT_EQ(AudioClip::decodeWav("adpcm", wav(2, 1, 8000, 4, "ab")), nullptr);
    EXPECT_EQ(AudioClip::decodeWav("nochannels", wav(1, 0, 8000, 16, pcm16({1}))), nullptr);
    EXPECT_EQ(AudioClip::decodeWav("norate", wav(1, 1, 0, 16, pcm16({1}))), nullptr);
    // The RIFF header takes 12 bytes and the fmt chunk 8 + 16, so 36 bytes end just before the
    // data chunk.
    std::string noData = good.substr(0, 36);
    EXPECT_EQ(AudioClip::decodeWav("nodata", noData), nullptr);
    EXPECT_EQ(AudioClip::loadWav("/nonexistent/file.wav"), nullptr);
}

TEST(AudioClip, GeneratedClipsHaveTheirLengthAndTone) {
    auto silent = AudioClip::generate("silence", 0.5f, 1000, 2);
    EXPECT_EQ(silent->samples(), 500);
    // Two values for each of the 500 frames.
    EXPECT_EQ(silent->data().size(), 1000u);
    EXPECT_FLOAT_EQ(silent->length(), 0.5f);
    EXPECT_FLOAT_EQ(silent->data()[123], 0.0f);

    // A 100 Hz tone at 400 Hz has four samples to a period: zero, peak, zero, trough. The peak is
    // 0.5, not full scale.
    auto tone = AudioClip::generate("beep", 1.0f, 400, 1, 100);
    EXPECT_NEAR(tone->data()[1], 0.5f, 1e-5f);  // a quarter period in: the peak
    EXPECT_NEAR(tone->data()[2], 0.0f, 1e-5f);

    // A negative length gives an empty clip, not null.
    EXPECT_EQ(AudioClip::generate("none", -1)->samples(), 0);
}
