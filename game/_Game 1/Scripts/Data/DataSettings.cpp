#include "_Game 1/Scripts/Data/DataSettings.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

void clampVolume(Korbit::CValue<float>& volume) {
    const float v = volume.value();
    volume.setValue(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f));
}

}  // namespace

void DataSettings::Init() {
    DataBlock::Init();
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
    framework::ReadField(j, "_soundVolume", d._soundVolume);
    framework::ReadField(j, "_musicVolume", d._musicVolume);
    framework::ReadField(j, "_vibration", d._vibration);
}

}  // namespace Game
