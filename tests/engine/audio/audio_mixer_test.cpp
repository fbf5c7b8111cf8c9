/*
 * Checks the sound itself: clips with known samples are played through AudioSource, a stretch of
 * the mix is rendered, and its values are compared with what volume, pitch, looping, pausing and
 * time scale should give. The tests call AudioMixer::mix directly, and that call alone moves the
 * playing sources forward, so one call goes on where the last ended. All sounding sources add up
 * in the same output, so loops over several cases stop one source before they start the next. The
 * last tests cover the ring buffer that carries the mix to an output, both attached to the mixer
 * and on its own.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_ring.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Clips and mixes share this rate, so at pitch 1 one clip frame gives one mixed frame.
constexpr int kRate = 48000;

// The same value in all frames, so any gap, overlap or change of volume shows in the output. The
// right value is used only for stereo.
std::shared_ptr<AudioClip> constant(float seconds, float value, int channels = 1, float right = 0) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> data(frames * static_cast<std::size_t>(channels), value);
    if (channels == 2)
        for (std::size_t f = 0; f < frames; ++f) data[f * 2 + 1] = right;
    return std::make_shared<AudioClip>("constant", kRate, channels, std::move(data));
}

// A full-scale sine of 1 kHz.
std::shared_ptr<AudioClip> tone(float seconds) {
    // A period is 48 frames, so frame 12 falls on the crest and peak() can read the full 1.0.
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> data(frames);
    for (std::size_t f = 0; f < frames; ++f)
        data[f] = std::sin(2 * std::numbers::pi_v<float> * 1000 * static_cast<float>(f) / kRate);
    return std::make_shared<AudioClip>("tone", kRate, 1, std::move(data));
}

class AudioMixerTest : public EngineTest {
protected:
    // Each call makes a new speaker and leaves it playing; a caller that wants silence before the
    // next one has to stop it.
    AudioSource* play(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false) {
        auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->setVolume(volume);
        s->setLoop(loop);
        s->play();
        return s;
    }
    // The next `seconds` of the mix, stereo interleaved.
    static std::vector<float> mix(float seconds) {
        // Two floats for each frame, left then right.
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f);
        AudioMixer::mix(out, kRate);
        return out;
    }
    static float peak(const std::vector<float>& s) {
        float p = 0;
        for (float v : s) p = std::max(p, std::fabs(v));
        return p;
    }
    // Stereo frames with any sound in them.
    static int soundingFrames(const std::vector<float>& s) {
        // Compares with exact zero and counts a frame when either side sounds. A sine passes
        // through zero, so clips for this count should hold a constant.
        int n = 0;
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) n += (s[i] != 0 || s[i + 1] != 0) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(AudioMixerTest, LoudnessFollowsVolumeListenerVolumeAndMute) {
    struct Case {
        float volume, listener;
        bool mute;
        float peak;
    };
    // The volumes multiply, as in 0.5 x 0.5 = 0.25, and mute overrides them.
    const Case cases[] = {{1, 1, false, 1}, {0.5f, 1, false, 0.5f}, {0.5f, 0.5f, false, 0.25f}, {1, 1, true, 0}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        AudioListener::setVolume(c.listener);
        AudioSource* s = play(tone(0.1f), c.volume);
        s->setMute(c.mute);
        EXPECT_NEAR(peak(mix(0.05f)), c.peak, 1e-3) << c.volume << " " << c.listener << " " << c.mute;
        // Without this the tone would go on and add to the next case's peak.
        s->stop();
    }
}

TEST_F(AudioMixerTest, PitchResamplesSoTheClipsLengthChanges) {
    struct Case {
        float pitch;
        int frames;
    };
    // 0.1 s of clip in 0.3 s of mix.
    const Case cases[] = {{1, 4800}, {2, 2400}, {0.5f, 9600}, {3, 1600}};
    // The clip has 4800 frames and sounds for 4800 / pitch of them. The 14400 mixed frames hold
    // even the slowest case, 9600, and the silence after it.
    for (const Case& c : cases) {
        AudioSource* s = play(constant(0.1f, 0.5f));
        s->setPitch(c.pitch);
        EXPECT_NEAR(soundingFrames(mix(0.3f)), c.frames, 1) << c.pitch;
        s->stop();
    }
}

TEST_F(AudioMixerTest, ResampledFramesAreInterpolatedWithEachChannelOnItsSide) {
    // A rising ramp on the left (or the only channel), a falling one on the right.
    struct Case {
        int channels;
        float pitch;
    };
    // Longer than the tests read: 733 mixed frames at pitch 1.3 reach about clip frame 952, so the
    // end of the clip plays no part.
    constexpr int kFrames = 4800;
    // With three channels the third repeats the left ramp. The expected values are those of the
    // first two alone, so adding it to either side would fail.
    for (const Case& c : {Case{1, 0.7f}, Case{1, 1.3f}, Case{2, 0.7f}, Case{2, 1.3f}, Case{3, 1.3f}}) {
        std::vector<float> data(static_cast<std::size_t>(kFrames * c.channels));
        for (int f = 0; f < kFrames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                data[static_cast<std::size_t>(f * c.channels + ch)] = ch == 1 ? 1 - static_cast<float>(f) / kFrames : static_cast<float>(f) / kFrames;
        AudioSource* s = play(std::make_shared<AudioClip>("ramps", kRate, c.channels, data));
        s->setPitch(c.pitch);
        // Not a whole number of any vector width, over two calls.
        std::vector<float> out(2 * 483, 0.0f), more(2 * 250, 0.0f);
        AudioMixer::mix(out, kRate);
        AudioMixer::mix(more, kRate);
        out.insert(out.end(), more.begin(), more.end());
        for (std::size_t f = 0; f < out.size() / 2; ++f) {
            // Mixed frame f reads the clip at f x pitch, so at pitch 1.3 frame 1 falls at 1.3 and
            // must lie between clip frames 1 and 2. Taking the nearest frame would be off by 0.3 /
            // 4800, about 6e-5, which is over the tolerance.
            const float at = static_cast<float>(f) * c.pitch / kFrames;
            ASSERT_NEAR(out[2 * f], at, 1e-5) << c.channels << " channels, pitch " << c.pitch << ", frame " << f;
            ASSERT_NEAR(out[2 * f + 1], c.channels == 1 ? at : 1 - at, 1e-5) << c.channels << " channels, pitch " << c.pitch << ", frame " << f;
        }
        s->stop();
    }
}

TEST_F(AudioMixerTest, ALoopJoinsWithoutAGapAcrossMixCalls) {
    for (float pitch : {1.0f, 1.3f, 0.7f}) {
        // The loop is 480 frames and a call mixes about 816, so the joins fall at different places
        // in the calls.
        AudioSource* s = play(constant(0.01f, 0.5f), 1, true);
        s->setPitch(pitch);
        for (int call = 0; call < 5; ++call) {
            const auto out = mix(0.017f);  // not a whole number of loops
            EXPECT_EQ(soundingFrames(out), static_cast<int>(out.size() / 2)) << pitch << " call " << call;
            // The lowest value catches a soft gap too: blending the last frame with silence
            // instead of the first one would dip below 0.5 without reaching zero.
            EXPECT_NEAR(*std::min_element(out.begin(), out.end()), 0.5f, 1e-6) << pitch;
        }
        s->stop();
    }
}

TEST_F(AudioMixerTest, TheMixGoesOnWhereItLeftOff) {
    // A ramp clip: the mix of two calls is the mix of one twice as long.
    std::vector<float> ramp(4800);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4800;
    auto clip = std::make_shared<AudioClip>("ramp", kRate, 1, ramp);
    AudioSource* s = play(clip);
    auto first = mix(0.03f), second = mix(0.03f);
    // Stopping and playing again starts from the beginning, so the long mix covers the same part
    // of the clip as the two short ones.
    s->stop();
    s->play();
    const auto whole = mix(0.06f);
    first.insert(first.end(), second.begin(), second.end());
    ASSERT_EQ(first.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(first[i], whole[i]) << i;
}

TEST_F(AudioMixerTest, PauseIsSilentAndResumesInPlace) {
    std::vector<float> ramp(4800);
    // Starts at 1 / 4800 and not at zero, so that the first frame counts as sound.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 4800;
    AudioSource* s = play(std::make_shared<AudioClip>("ramp", kRate, 1, ramp));
    // The left side of the last of 480 frames, which holds 480 / 4800 = 0.1. After the pause the
    // next frame must be one step higher, so no clip time was lost or repeated.
    const float before = mix(0.01f)[2 * 479];
    s->pause();
    EXPECT_EQ(soundingFrames(mix(0.05f)), 0);
    s->unPause();
    EXPECT_NEAR(mix(0.01f)[0], before + 1.0f / 4800, 1e-6);

    // The listener's pause silences a source that is itself still playing.
    AudioListener::setPaused(true);
    EXPECT_EQ(soundingFrames(mix(0.05f)), 0);
}

TEST_F(AudioMixerTest, TimeScaleZeroStopsOnlyScaledTimeSources) {
    AudioSource* realTime = play(constant(1, 0.25f));
    AudioSource* gameTime = play(constant(1, 0.5f));
    gameTime->setUseScaledTime(true);
    EXPECT_NEAR(peak(mix(0.01f)), 0.75f, 1e-6);
    // Only the scaled source stops; the sum drops from 0.25 + 0.5 to the 0.25 of the real-time
    // one.
    Time::setTimeScale(0);
    EXPECT_NEAR(peak(mix(0.01f)), 0.25f, 1e-6);
    realTime->stop();
    EXPECT_EQ(soundingFrames(mix(0.01f)), 0);
    // The scaled source was held, not ended, so it sounds again without another play().
    Time::setTimeScale(1);
    EXPECT_NEAR(peak(mix(0.01f)), 0.5f, 1e-6);
}

TEST_F(AudioMixerTest, AOneShotMixesOverTheMainClipAtItsScale) {
    AudioSource* s = play(constant(1, 0.25f));
    // The one-shot lasts 480 frames, so frame 479 is its last and frame 481 is clear of it.
    s->playOneShot(constant(0.01f, 0.5f), 0.5f);
    const auto out = mix(0.02f);
    EXPECT_NEAR(out[0], 0.5f, 1e-6);             // 0.25 + 0.5 × 0.5
    EXPECT_NEAR(out[2 * 479], 0.5f, 1e-6);
    EXPECT_NEAR(out[2 * 481], 0.25f, 1e-6);      // the one-shot is over
    EXPECT_NEAR(out.back(), 0.25f, 1e-6);
}

TEST_F(AudioMixerTest, ChannelsAndTheClampOfTheSum) {
    play(constant(0.1f, 0.2f, 2, 0.6f));
    auto out = mix(0.01f);
    EXPECT_NEAR(out[0], 0.2f, 1e-6);
    EXPECT_NEAR(out[1], 0.6f, 1e-6);
    play(constant(0.1f, 0.9f));  // mono: both sides
    // The sums are 0.2 + 0.9 = 1.1 on the left and 0.6 + 0.9 = 1.5 on the right, and each side is
    // clamped by itself.
    out = mix(0.01f);
    EXPECT_NEAR(out[0], 1.0f, 1e-6);
    EXPECT_NEAR(out[1], 1.0f, 1e-6);  // 1.5 clamped
}

TEST_F(AudioMixerTest, AnAttachedRingIsKeptItsLeadAheadAtTheEndOfEachFrame) {
    auto ring = std::make_shared<AudioRing>(48000);
    // A lead of 0.05 s is 2400 frames. The ring counts floats, so the expected level is twice
    // that.
    AudioMixer::attachOutput(ring, kRate, 0.05f);
    // Looped, so the clip cannot run out while the ring is being filled.
    play(constant(1, 0.5f), 1, true);
    step();
    EXPECT_EQ(ring->available(), 2400u * 2);
    step();
    EXPECT_EQ(ring->available(), 2400u * 2) << "nothing was played: nothing to add";
    // Takes 800 frames as an output device would. That leaves 1600, and the next step adds just
    // enough to reach 2400 again.
    std::vector<float> played(800 * 2);
    ring->pull(played.data(), played.size());
    EXPECT_NEAR(*std::min_element(played.begin(), played.end()), 0.5f, 1e-6);
    step();
    EXPECT_EQ(ring->available(), 2400u * 2);
    // Once detached, the ring keeps what it holds, but steps no longer refill it: 2400 - 800 =
    // 1600 frames remain.
    AudioMixer::detachOutput();
    ring->pull(played.data(), played.size());
    step();
    EXPECT_EQ(ring->available(), 1600u * 2) << "the silent backend feeds nothing";
}

TEST(AudioRing, WrapsAroundAndPlaysSilenceWhenItRunsDry) {
    AudioRing ring(8);
    EXPECT_EQ(ring.capacity(), 8u);
    const float a[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(ring.write(a, 6), 6u);
    float out[8] = {};
    EXPECT_EQ(ring.read(out, 4), 4u);
    // Two values, 5 and 6, are still waiting, so these six fill the ring exactly and wrap past its
    // end. The next write accepts nothing and overwrites nothing.
    EXPECT_EQ(ring.write(a, 6), 6u);  // across the end
    EXPECT_EQ(ring.write(a, 6), 0u) << "full";
    EXPECT_EQ(ring.read(out, 8), 8u);
    EXPECT_EQ(std::vector<float>(out, out + 8), (std::vector<float>{5, 6, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ring.underruns(), 0u);
    ring.write(a, 3);
    // Filled with 9 so that the zeros below must have been written by pull() and were not there
    // before.
    std::fill(std::begin(out), std::end(out), 9.0f);
    ring.pull(out, 5);
    EXPECT_EQ(std::vector<float>(out, out + 5), (std::vector<float>{1, 2, 3, 0, 0}));
    // One pull that falls short counts once, although two samples were missing.
    EXPECT_EQ(ring.underruns(), 1u);
}
