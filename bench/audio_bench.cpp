// Cost of the mix: 32 playing voices (looping, one-shots, pitched, spatial) for one 60 fps frame,
// 800 stereo frames at 48 kHz.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"

namespace {

using namespace engine;

// Builds a sine of amplitude 0.3 with interleaved samples, the same value in every channel of a
// frame. Stereo frame 5 fills indices 10 and 11.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds, int rate, int channels, float hz) {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> data(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            data[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                0.3f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(f) / static_cast<float>(rate));
    return std::make_shared<AudioClip>(name, rate, channels, std::move(data));
}

void BM_Mix32VoicesOneFrame(benchmark::State& state) {
    EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "hm-audio-bench";
    Engine engine(config);
    GameObject::create("Listener")->addComponent<AudioListener>();
    // Music and ambience at 44.1 kHz stereo, effects at 48 kHz mono: a mix of resampled and not.
    auto music = tone("music", 30, 44100, 2, 220);
    auto effect = tone("effect", 2, 48000, 1, 880);
    // The remainders spread the traits over the voices: 8 of the 32 play the music, 11 keep pitch
    // 1 and 7 are spatial. The others' pitch runs from 0.8 to 1.1; voice 5 gets 1.05.
    for (int i = 0; i < 32; ++i) {
        auto* s = GameObject::create("voice" + std::to_string(i))->addComponent<AudioSource>();
        s->setClip(i % 4 == 0 ? music : effect);
        // At pitch 1 the two-second effect lasts 120 mixes of 800 frames, so without looping it
        // would run out during a long measurement.
        s->setLoop(true);
        s->setVolume(0.5f);
        s->setPitch(i % 3 == 0 ? 1.0f : 0.8f + 0.05f * static_cast<float>(i % 7));
        if (i % 5 == 0) s->setSpatialBlend(1);
        s->play();
    }
    std::vector<float> out(800 * 2);
    for (auto _ : state) {
        // Every mix starts from silence, and the cost of this clear is part of the measured time.
        std::fill(out.begin(), out.end(), 0.0f);
        AudioMixer::mix(out, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    // Read after the timed loop, so it reports the voices still playing at the end.
    state.counters["voices"] = Audio::playingCount();
}
BENCHMARK(BM_Mix32VoicesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
