#pragma once
// Sound data: decoded from WAV files or made by code, shared by the sources that play it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes a PCM WAV file (8, 16, 24 or 32-bit integer, or 32-bit float samples), named after
    // the file's stem; null when the file is missing or damaged.
    static std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> decodeWav(std::string name, std::string_view bytes);
    // A clip made by code: silence, or a sine tone when toneHz is above 0.
    static std::shared_ptr<AudioClip> generate(std::string name, float lengthSeconds, int frequency = 44100,
                                               int channels = 1, float toneHz = 0);

    const std::string& name() const { return name_; }
    // Seconds of playback at pitch 1.
    float length() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int samples() const;
    // Interleaved samples in [-1, 1].
    const std::vector<float>& data() const { return data_; }

    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> data_;
};

}  // namespace engine
