/*
 * Plays clips from a per-run list of sources and keeps two separate clocks for each. In the update
 * phase the listed sources' times advance by the frame's delta, which decides when a clip ends; at
 * the end of the frame the mixer fills the attached ring from cursors counted in clip frames.
 * Starting or resuming a source puts it on the list, and the update drops it once it neither plays
 * nor is paused. The mixer moves cursors but does not end playback, so game logic sees the same
 * timing with or without a ring. Pausing the listener halts both clocks.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_ring.h"

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The run's mixer: the sources that are playing or paused, and the record of what was played.
struct AudioState {
    AudioState() {
        // Both callbacks capture this, so the state must stay at one address for as long as they
        // are registered.
        internal::hooks(Engine::current()).addSystem(Phase::Update, [this] { step(); });
        internal::hooks(Engine::current()).addSystem(Phase::EndOfFrame, [this] { feedOutput(); });
    }

    // Tops the device's ring up to its lead with the mix of what plays.
    void feedOutput() {
        if (!output) return;
        // Counted in samples, two per frame: 0.05 s at 48000 Hz is 2400 frames, so 4800 samples.
        const std::size_t wanted = static_cast<std::size_t>(outputAhead * static_cast<float>(outputRate)) * 2;
        const std::size_t have = output->available();
        if (have >= wanted) return;
        // Halving rounds down to whole stereo frames, so left and right can not swap places in the
        // ring. With 4800 wanted and 4000 waiting, 400 frames are mixed if there is room.
        const std::size_t frames = std::min(wanted - have, output->space()) / 2;
        if (frames == 0) return;
        // The mix adds to what the buffer holds, so it has to start from silence.
        scratch.assign(frames * 2, 0.0f);
        AudioMixer::mix(scratch, outputRate);
        output->write(scratch.data(), scratch.size());
    }

    void step() {
        if (listenerPaused) return;
        const auto& t = internal::hooks(Engine::current()).timeState();
        // The loop walks a copy, so a source that joins or leaves the list meanwhile can not
        // invalidate the iteration.
        const auto snapshot = sources;
        for (const auto& h : snapshot)
            if (AudioSource* s = h.get()) s->advance(t.unscaledDelta, t.delta, t.frameCount);
        // Paused sources stay listed so that they can go on later; handles that give null are
        // dropped here too.
        std::erase_if(sources, [](const Handle<AudioSource>& h) {
            AudioSource* s = h.get();
            return !s || (!s->isPlaying() && !s->isPaused());
        });
    }

    // A source listed twice would be advanced twice a frame and mixed at double loudness, so a
    // second add does nothing.
    void add(AudioSource* s) {
        for (const auto& h : sources)
            if (h.get() == s) return;
        sources.emplace_back(s);
    }

    std::vector<Handle<AudioSource>> sources;
    std::vector<AudioPlay> played;
    float listenerVolume = 1;
    bool listenerPaused = false;

    std::shared_ptr<AudioRing> output;
    int outputRate = 48000;
    float outputAhead = 0.05f;
    std::vector<float> scratch;
};

AudioState& state() { return Engine::current().perRun<AudioState>(); }

// Wraps a looping time and keeps the overshoot: 4.5 s into a 2 s loop becomes 0.5 s. A zero length
// counts as ended even when looping, because fmod by zero has no usable result.
bool ended(float& time, float length, bool loop) {
    if (time < length) return false;
    if (loop && length > 0) {
        time = std::fmod(time, length);
        return false;
    }
    return true;
}

}  // namespace

// ---- listener ----

AudioListener* AudioListener::main() {
    for (AudioListener* l : findObjectsOfType<AudioListener>())
        if (l->enabled()) return l;
    return nullptr;
}

float AudioListener::volume() { return state().listenerVolume; }
void AudioListener::setVolume(float volume) { state().listenerVolume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::paused() { return state().listenerPaused; }
void AudioListener::setPaused(bool paused) { state().listenerPaused = paused; }

// ---- recorder ----

const std::vector<AudioPlay>& Audio::played() { return state().played; }
void Audio::clearPlayed() { state().played.clear(); }

// Counts sources, not sounds: one with a main clip and three one-shots adds 1.
int Audio::playingCount() {
    int n = 0;
    for (const auto& h : state().sources)
        if (AudioSource* s = h.get(); s && s->isPlaying()) ++n;
    return n;
}

// ---- mixer ----

void AudioMixer::mix(std::span<float> out, int rate) {
    auto& st = state();
    if (st.listenerPaused || rate <= 0) return;
    const std::size_t frames = out.size() / 2;
    const float timeScale = Time::timeScale();
    const AudioListener* listener = nullptr;
    // The flag tells "not looked up yet" from "looked up and none found", so the scene is searched
    // at most once per mix, and not at all when no playing source is spatial.
    bool listenerLooked = false;
    for (const auto& h : st.sources) {
        AudioSource* s = h.get();
        if (!s || !s->isPlaying()) continue;
        if (s->spatialBlend() > 0 && !listenerLooked) {
            listener = AudioListener::main();
            listenerLooked = true;
        }
        s->mixInto(out.data(), frames, rate, timeScale, listener);
    }
    // Clamping waits until everything is summed. Sources at 0.8, 0.8 and -0.7 give 0.9; clamping
    // after each one would give 0.3 and depend on their order.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioMixer::attachOutput(std::shared_ptr<AudioRing> ring, int rate, float aheadSeconds) {
    auto& st = state();
    st.output = std::move(ring);
    // The limits keep the sample count in feedOutput from going negative before its cast to an
    // unsigned type. A lead of 0 is allowed and writes nothing.
    st.outputRate = std::max(rate, 1);
    st.outputAhead = std::max(aheadSeconds, 0.0f);
}

void AudioMixer::detachOutput() { state().output.reset(); }

bool AudioMixer::hasOutput() { return state().output != nullptr; }

namespace {

// Resampled play positions step in 32.32 fixed point: the clip frame in the high half, the
// fraction in the low, so the loop needs no float-to-integer conversions.
constexpr double kFixedOne = 4294967296.0;
constexpr float kFixedFraction = 1.0f / 4294967296.0f;

using f32x2 = float __attribute__((vector_size(8)));
using f32x4 = float __attribute__((vector_size(16)));
using i32x4 = std::int32_t __attribute__((vector_size(16)));
using u32x4 = std::uint32_t __attribute__((vector_size(16)));

// Adds `frames` frames of the clip's first two channels (one channel plays on both sides) from
// clip frame `pos` on, `step` clip frames per output frame, linearly interpolated. The caller keeps
// every read inside the clip; the index is held below the last frame all the same.
template <int Stride, bool Stereo>
void addRun(const float* data, std::size_t clipFrames, int channels, double pos, double step, float gain, float* out,
            std::size_t frames) {
    // The highest index that still has a next frame to blend with: 98 in a clip of 100 frames.
    // mixClip calls in here only with two frames or more.
    const auto last = static_cast<std::int64_t>(clipFrames) - 2;
    // A Stride of 0 means the channel count is known only at run time; clips with more than two
    // channels take that path.
    const std::int64_t stride = Stride > 0 ? Stride : channels;
    if (step == 1.0 && pos == std::floor(pos)) {
        // Clip and device at one rate and pitch 1: whole frames, nothing to interpolate.
        const float* a = data + static_cast<std::int64_t>(pos) * stride;
        for (std::size_t f = 0; f < frames; ++f) {
            if constexpr (Stereo) {
                out[2 * f] += a[f * stride] * gain;
                out[2 * f + 1] += a[f * stride + 1] * gain;
            } else {
                const float v = a[f] * gain;
                out[2 * f] += v;
                out[2 * f + 1] += v;
            }
        }
        return;
    }
    // Position 2.5 becomes 0x280000000: frame 2 in the high half, 0x80000000 or one half in the
    // low. The error from cutting the step off below 2^-32 grows only within this run, since
    // mixClip keeps its own cursor in double.
    auto at = static_cast<std::uint64_t>(pos * kFixedOne);
    const auto by = static_cast<std::uint64_t>(step * kFixedOne);
    std::size_t f = 0;
    // Where the whole run stays inside the clip, several output frames go at once in vector
    // lanes. Each lane's fraction comes from the low 32 bits of its position, which wrap as
    // 32-bit sums do; as a float it keeps 31 of them.
    if (frames > 0 && static_cast<std::int64_t>((at + (frames - 1) * by) >> 32) <= last) {
        // Copied through memcpy because the output is aligned only for float, not for a 16-byte
        // vector.
        auto add = [](float* to, f32x4 v) {
            f32x4 sum;
            std::memcpy(&sum, to, sizeof sum);
            sum += v;
            std::memcpy(to, &sum, sizeof sum);
        };
        // The shift clears the top bit so that the signed conversion can not see a negative
        // number: 0x80000000 becomes 0x40000000, and times 2^-31 that is 0.5.
        auto fractions = [](u32x4 low) { return __builtin_convertvector(reinterpret_cast<i32x4>(low >> 1), f32x4) * 0x1p-31f; };
        // A frame and the next: {a, b} of mono, {a left, a right, b left, b right} of stereo.
        auto pair = [data](std::uint64_t p) {
            using Pair = std::conditional_t<Stride == 1, f32x2, f32x4>;
            Pair v;
            std::memcpy(&v, data + static_cast<std::int64_t>(p >> 32) * Stride, sizeof v);
            return v;
        };
        if constexpr (Stride == 1) {
            u32x4 low = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + by),
                         static_cast<std::uint32_t>(at + 2 * by), static_cast<std::uint32_t>(at + 3 * by)};
            // The lanes carry fractions only. Whole frames overflow out of them and are kept by
            // the 64-bit position, which has to advance in step with them.
            const auto lowStep = static_cast<std::uint32_t>(4 * by);
            for (; f + 4 <= frames; f += 4, at += 4 * by, low += lowStep) {
                const f32x4 x01 = __builtin_shufflevector(pair(at), pair(at + by), 0, 1, 2, 3);
                const f32x4 x23 = __builtin_shufflevector(pair(at + 2 * by), pair(at + 3 * by), 0, 1, 2, 3);
                // x01 holds a0 b0 a1 b1 and x23 holds a2 b2 a3 b3, so the even lanes gather the
                // frames and the odd lanes their successors.
                const f32x4 a = __builtin_shufflevector(x01, x23, 0, 2, 4, 6), b = __builtin_shufflevector(x01, x23, 1, 3, 5, 7);
                const f32x4 v = (a + (b - a) * fractions(low)) * gain;
                // Each mono value is doubled to fill a left and right pair.
                add(out + 2 * f, __builtin_shufflevector(v, v, 0, 0, 1, 1));
                add(out + 2 * f + 4, __builtin_shufflevector(v, v, 2, 2, 3, 3));
            }
        } else if constexpr (Stride == 2) {
            // Left and right of one output frame share a fraction, so each position fills two
            // lanes.
            u32x4 low = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + by),
                         static_cast<std::uint32_t>(at + by)};
            const auto lowStep = static_cast<std::uint32_t>(2 * by);
            for (; f + 2 <= frames; f += 2, at += 2 * by, low += lowStep) {
                const f32x4 x0 = pair(at), x1 = pair(at + by);
                const f32x4 a = __builtin_shufflevector(x0, x1, 0, 1, 4, 5), b = __builtin_shufflevector(x0, x1, 2, 3, 6, 7);
                add(out + 2 * f, (a + (b - a) * fractions(low)) * gain);
            }
        }
    }
    // Finishes what the vector loops left, going on from their f and at: of 10 mono frames, two
    // rounds of four leave 2. Runs that did not qualify for vectors are done here entirely.
    for (; f < frames; ++f, at += by) {
        const std::int64_t i = std::min(static_cast<std::int64_t>(at >> 32), last);
        const float t = static_cast<float>(static_cast<std::uint32_t>(at)) * kFixedFraction;
        const float* a = data + i * stride;
        const float* b = a + stride;
        if constexpr (Stereo) {
            out[2 * f] += (a[0] + (b[0] - a[0]) * t) * gain;
            out[2 * f + 1] += (a[1] + (b[1] - a[1]) * t) * gain;
        } else {
            const float v = (a[0] + (b[0] - a[0]) * t) * gain;
            out[2 * f] += v;
            out[2 * f + 1] += v;
        }
    }
}

void addRun(const float* data, std::size_t clipFrames, int channels, double pos, double step, float gain, float* out,
            std::size_t frames) {
    if (channels == 1) addRun<1, false>(data, clipFrames, channels, pos, step, gain, out, frames);
    else if (channels == 2) addRun<2, true>(data, clipFrames, channels, pos, step, gain, out, frames);
    else addRun<0, true>(data, clipFrames, channels, pos, step, gain, out, frames);
}

// Mixes a clip from `cursor` on and moves the cursor; false once a clip that does not loop is done.
bool mixClip(const AudioClip& clip, double& cursor, double step, bool loop, float gain, float* out, std::size_t frames) {
    const auto n = static_cast<std::size_t>(clip.samples());
    const auto end = static_cast<double>(n);
    // An empty clip has to leave here, since the wrap below would take fmod by zero.
    if (n == 0) return false;
    // At pitch 0 or a stopped time scale the cursor stands still and nothing is added. This also
    // keeps the division by step further down away from zero.
    if (step <= 0) return cursor < end;
    // A silent source still moves on, so it comes back at the right place when unmuted. A looping
    // clip of 100 frames at cursor 90, moved 480 frames at step 1, goes to 570 and wraps to 70.
    if (gain <= 0) {
        cursor += step * static_cast<double>(frames);
        if (cursor < end) return true;
        if (!loop) return false;
        cursor = std::fmod(cursor, end);
        return true;
    }
    const float* data = clip.data().data();
    const int channels = clip.channels();
    const std::size_t right = channels > 1 ? 1 : 0;
    while (frames > 0) {
        if (cursor >= end) {
            if (!loop) return false;
            // The fraction survives the wrap, 100.25 of 100 becoming 0.25, so a loop joins without
            // a jump in phase.
            cursor = std::fmod(cursor, end);
            continue;
        }
        // These positions have no next frame in the data, so they are mixed one at a time. In a
        // loop of 100 frames, cursor 99.25 takes three quarters of frame 99 and one quarter of
        // frame 0.
        if (n < 2 || cursor >= end - 1) {
            // Between the last frame and the first again (loop) or the last held (end).
            const std::size_t i = std::min(static_cast<std::size_t>(cursor), n - 1);
            const float t = static_cast<float>(cursor - static_cast<double>(i));
            const float* a = data + i * static_cast<std::size_t>(channels);
            const float* b = loop ? data : a;
            out[0] += (a[0] + (b[0] - a[0]) * t) * gain;
            out[1] += (a[right] + (b[right] - a[right]) * t) * gain;
            out += 2;
            --frames;
            cursor += step;
            continue;
        }
        // Frames whose both neighbours lie inside the clip.
        const auto inside = static_cast<std::size_t>(std::ceil((end - 1 - cursor) / step));
        // At least one frame is taken, so the loop makes progress whatever the rounding.
        const std::size_t m = std::clamp<std::size_t>(inside, 1, frames);
        addRun(data, n, channels, cursor, step, gain, out, m);
        cursor += step * static_cast<double>(m);
        out += 2 * m;
        frames -= m;
    }
    return true;
}

}  // namespace

void AudioSource::mixInto(float* out, std::size_t frames, int rate, float timeScale, const AudioListener* listener) {
    if (paused_ || rate <= 0) return;
    // Clip seconds per output frame. Times the clip's frequency it gives the step in clip frames:
    // 44100 Hz into 48000 Hz at pitch 1 steps by 0.91875.
    const double speed = static_cast<double>(pitch_) * (useScaledTime_ ? static_cast<double>(timeScale) : 1.0) /
                         static_cast<double>(rate);
    // Taken once per call, so volume and distance hold still over the whole block.
    const float gain = audibleVolume(listener);
    // The result is ignored because advance() decides when a clip has ended; a finished cursor
    // just adds nothing more.
    if (playing_ && clip_) mixClip(*clip_, mixCursor_, speed * clip_->frequency(), loop_, gain, out, frames);
    for (OneShot& s : oneShots_)
        mixClip(*s.clip, s.cursor, speed * s.clip->frequency(), false, gain * s.volumeScale, out, frames);
}

// ---- source ----

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing where it is.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0;
    mixCursor_ = 0;
    // The pause flag is shared with the one-shots, so it is cleared only when none of them are
    // waiting on it.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
// Holding pitch at 0 or above keeps the mixer's step from running backwards.
void AudioSource::setPitch(float pitch) { pitch_ = std::max(0.0f, pitch); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::setMinDistance(float distance) { minDistance_ = std::max(0.0f, distance); }
// Measured against the minimum as it stands now, so set the minimum first.
void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::max(minDistance_, distance); }

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    if (!clip_) return;
    playing_ = true;
    // This also resumes one-shots that were paused, as the flag covers the whole source.
    paused_ = false;
    time_ = 0;
    mixCursor_ = 0;
    startFrame_ = Time::frameCount();
    // Records the settings at the moment of the call; later changes to volume or loop do not alter
    // the entry.
    state().played.push_back({clip_->name(), name(), volume_, loop_, false, mute_, Time::unscaledTime()});
    registerPlaying();
}

void AudioSource::pause() {
    // An idle source is not marked, since a paused one would stay on the list with nothing to
    // play.
    if (isPlaying()) paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    registerPlaying();
}

// The source stays on the list until the next update drops it.
void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    mixCursor_ = 0;
    oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    // The entry is made first because the next line moves the clip pointer away.
    state().played.push_back({clip->name(), name(), volume_ * volumeScale, false, true, mute_, Time::unscaledTime()});
    oneShots_.push_back({std::move(clip), 0, Time::frameCount(), volumeScale, 0});
    paused_ = false;
    registerPlaying();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

// Sets both clocks together so that they agree: 1.5 s of a 44100 Hz clip puts the mixer at frame
// 66150.
void AudioSource::setTime(float seconds) {
    time_ = clip_ ? std::clamp(seconds, 0.0f, clip_->length()) : 0.0f;
    mixCursor_ = clip_ ? static_cast<double>(time_) * clip_->frequency() : 0.0;
}

float AudioSource::audibleVolume() const { return audibleVolume(spatialBlend_ > 0 ? AudioListener::main() : nullptr); }

// Blends flat and distance gain: at minimum 1, distance 4 and blend 0.5 the falloff is 0.25 and
// the gain 0.5 + 0.125 = 0.625. Without a listener a spatial source sounds at full gain.
float AudioSource::audibleVolume(const AudioListener* l) const {
    if (mute_) return 0;
    float gain = 1;
    if (spatialBlend_ > 0 && l) {
        // Falls off as min / distance past the minimum distance, and no further past the maximum.
        const float d = std::min(Vec3::distance(transform()->position(), l->transform()->position()), maxDistance_);
        const float falloff = d <= minDistance_ || d <= 0 ? 1.0f : minDistance_ / d;
        gain = (1 - spatialBlend_) + spatialBlend_ * falloff;
    }
    return volume_ * AudioListener::volume() * gain;
}

// Stopping also discards the one-shots, so enabling the source again resumes nothing.
void AudioSource::onDisable() { stop(); }

void AudioSource::registerPlaying() { state().add(this); }

void AudioSource::advance(float unscaledDelta, float scaledDelta, int frame) {
    if (paused_) return;
    const float dt = (useScaledTime_ ? scaledDelta : unscaledDelta) * pitch_;
    // A clip started this frame starts counting at the next one.
    if (playing_ && frame > startFrame_) {
        time_ += dt;
        if (ended(time_, clip_ ? clip_->length() : 0, loop_)) {
            playing_ = false;
            time_ = 0;
        }
    }
    // One-shots ignore the source's loop setting. Each sits out the frame it started in, as the
    // main clip does.
    std::erase_if(oneShots_, [&](OneShot& s) {
        if (frame <= s.startFrame) return false;
        s.time += dt;
        return ended(s.time, s.clip->length(), false);
    });
}

}  // namespace engine
