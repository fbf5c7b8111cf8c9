// A WAV file's bytes, decoded into a clip.

#include "engine/audio/audio_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = engine::AudioClip::decodeWav("fuzz", fuzz_support::text(data, size));
    (void)clip;
    return 0;
}
