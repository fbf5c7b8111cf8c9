/*
 * Reads the saved settings, then lets Init supply missing ones and bring the volumes into range.
 * Reading leaves an absent field empty, which is how Init knows to apply a default.
 */
#include "_Game 1/Scripts/Data/DataSettings.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

void clampVolume(Korbit::CValue<float>& volume) {
    const float v = volume.value();
    // NaN needs its own test because its comparisons are all false and std::clamp would hand it
    // back unchanged. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    volume.setValue(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f));
}

// A NaN volume reads as 0 (silence) rather than the default; other numbers go through the block's
// own checked read and are clamped by Init.
void readVolume(const nlohmann::json& j, const char* name, std::optional<Korbit::CValue<float>>& field) {
    if (auto it = j.find(name); it != j.end() && it->is_object())
        if (auto v = it->find("_value"); v != it->end() && v->is_number_float() && std::isnan(v->get<double>())) {
            // Filling the field here stops Init from treating it as missing and setting full
            // volume.
            field.emplace(0.0f);
            return;
        }
    framework::ReadField(j, name, field);
}

}  // namespace

void DataSettings::Init() {
    DataBlock::Init();
    // The defaults have to come before the clamping, which dereferences both volumes.
    framework::EnsureValue(_soundVolume, 1.0f);
    framework::EnsureValue(_musicVolume, 1.0f);
    framework::EnsureValue(_vibration, true);
    clampVolume(*_soundVolume);
    clampVolume(*_musicVolume);
}

void to_json(nlohmann::json& j, const DataSettings& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_soundVolume", d._soundVolume);
    framework::WriteField(j, "_musicVolume", d._musicVolume);
    framework::WriteField(j, "_vibration", d._vibration);
}

void from_json(const nlohmann::json& j, DataSettings& d) {
    readVolume(j, "_soundVolume", d._soundVolume);
    readVolume(j, "_musicVolume", d._musicVolume);
    framework::ReadField(j, "_vibration", d._vibration);
}

}  // namespace Game
