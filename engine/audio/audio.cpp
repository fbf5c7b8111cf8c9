#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The run's mixer: the sources that are playing or paused, and the record of what was played.
struct AudioState {
    AudioState() {
        internal::hooks(Engine::current()).addSystem(Phase::Update, [this] { step(); });
    }

    void step() {
        if (listenerPaused) return;
        const auto& t = internal::hooks(Engine::current()).timeState();
        const auto snapshot = sources;
        for (const auto& h : snapshot)
            if (AudioSource* s = h.get()) s->advance(t.unscaledDelta, t.delta, t.frameCount);
        std::erase_if(sources, [](const Handle<AudioSource>& h) {
            AudioSource* s = h.get();
            return !s || (!s->isPlaying() && !s->isPaused());
        });
    }

    void add(AudioSource* s) {
        for (const auto& h : sources)
            if (h.get() == s) return;
        sources.emplace_back(s);
    }

    std::vector<Handle<AudioSource>> sources;
    std::vector<AudioPlay> played;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

AudioState& state() { return Engine::current().perRun<AudioState>(); }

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

int Audio::playingCount() {
    int n = 0;
    for (const auto& h : state().sources)
        if (AudioSource* s = h.get(); s && s->isPlaying()) ++n;
    return n;
}

// ---- source ----

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0;
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::setPitch(float pitch) { pitch_ = std::max(0.0f, pitch); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::setMinDistance(float distance) { minDistance_ = std::max(0.0f, distance); }
void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::max(minDistance_, distance); }

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    startFrame_ = Time::frameCount();
    state().played.push_back({clip_->name(), name(), volume_, loop_, false, mute_, Time::unscaledTime()});
    registerPlaying();
}

void AudioSource::pause() {
    if (isPlaying()) paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    registerPlaying();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    state().played.push_back({clip->name(), name(), volume_ * volumeScale, false, true, mute_, Time::unscaledTime()});
    oneShots_.push_back({std::move(clip), 0, Time::frameCount()});
    paused_ = false;
    registerPlaying();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
    time_ = clip_ ? std::clamp(seconds, 0.0f, clip_->length()) : 0.0f;
}

float AudioSource::audibleVolume() const {
    if (mute_) return 0;
    float gain = 1;
    if (spatialBlend_ > 0)
        if (AudioListener* l = AudioListener::main()) {
            // Falls off as min / distance past the minimum distance, and no further past the maximum.
            const float d = std::min(Vec3::distance(transform()->position(), l->transform()->position()), maxDistance_);
            const float falloff = d <= minDistance_ || d <= 0 ? 1.0f : minDistance_ / d;
            gain = (1 - spatialBlend_) + spatialBlend_ * falloff;
        }
    return volume_ * AudioListener::volume() * gain;
}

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
    std::erase_if(oneShots_, [&](OneShot& s) {
        if (frame <= s.startFrame) return false;
        s.time += dt;
        return ended(s.time, s.clip->length(), false);
    });
}

}  // namespace engine
