#include "engine/window/audio_device.h"

#include <SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_ring.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

// The ring's lead over the device, and its room: a quarter second covers a long frame.
constexpr float kAheadSeconds = 0.05f;
constexpr float kRingSeconds = 0.25f;
constexpr float kFastestRate = 192000;

}  // namespace

void AudioDevice::callback(void* userdata, std::uint8_t* stream, int bytes) {
    if (bytes <= 0) return;
    static_cast<AudioRing*>(userdata)->pull(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

std::unique_ptr<AudioDevice> AudioDevice::open(std::string* error) {
    // Made before the device, which is handed it as the callback's data: room for the fastest
    // rate a device may choose.
    auto ring = std::make_shared<AudioRing>(static_cast<std::size_t>(kRingSeconds * kFastestRate) * 2);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioDevice::callback;
    want.userdata = ring.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> out(new AudioDevice(device, have.freq, ring));
    AudioMixer::attachOutput(std::move(ring), have.freq, kAheadSeconds);
    SDL_PauseAudioDevice(device, 0);
    return out;
}

AudioDevice::AudioDevice(std::uint32_t device, int rate, std::shared_ptr<AudioRing> ring)
    : device_(device), rate_(rate), ring_(std::move(ring)) {}

void AudioDevice::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);
    if (Engine::currentOrNull()) AudioMixer::detachOutput();
}

}  // namespace engine
