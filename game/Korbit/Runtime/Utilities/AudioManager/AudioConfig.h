#pragma once
// Designer settings of one sound: the clip, which volume applies, flat or spatial playback, the
// spatial distances and the sound's own volume factor.

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/resources/resources.h"

namespace framework {

enum class AudioType { Sound = 0, Music = 1 };

template <Build B>
class AudioConfig : public engine::Asset {
public:
    const std::shared_ptr<const engine::AudioClip>& clip() const { return _clip; }
    AudioType type() const { return _type; }
    bool is3D() const { return _is3D; }
    // Minimum (x) and maximum (y) distance of spatial attenuation.
    engine::Vec2 distance() const { return _distance; }
    float volumeScale() const { return _volumeScale; }

    // For assets made by code.
    void Construct(std::shared_ptr<const engine::AudioClip> clip) { _clip = std::move(clip); }

    // "_clip" is the resource path of a WAV file; "_type" 0 (sound) or 1 (music); "_distance" [x, y].
    friend void from_json(const nlohmann::json& j, AudioConfig& c) {
        if (auto it = j.find("_clip"); it != j.end() && it->is_string())
            if (auto file = engine::Resources::file(it->template get<std::string>(), ".wav"))
                c._clip = engine::AudioClip::loadWav(*file);
        c._type = j.value("_type", 0) == 1 ? AudioType::Music : AudioType::Sound;
        c._is3D = j.value("_is3D", c._is3D);
        if (auto it = j.find("_distance"); it != j.end() && it->is_array() && it->size() == 2)
            c._distance = {(*it)[0].template get<float>(), (*it)[1].template get<float>()};
        c._volumeScale = std::clamp(j.value("_volumeScale", c._volumeScale), 0.0f, 1.0f);
    }

private:
    std::shared_ptr<const engine::AudioClip> _clip;
    AudioType _type = AudioType::Sound;
    bool _is3D = false;
    engine::Vec2 _distance{1, 10};
    float _volumeScale = 1;
};

// A sound written inline in a settings asset under the field; null when the asset leaves it out.
template <Build B>
std::shared_ptr<const AudioConfig<B>> ReadAudioConfig(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_object()) return nullptr;
    return std::make_shared<const AudioConfig<B>>(it->template get<AudioConfig<B>>());
}

}  // namespace framework

namespace Korbit {
using AudioType = framework::AudioType;
using AudioConfig = framework::AudioConfig<framework::KorbitBuild>;
}  // namespace Korbit
