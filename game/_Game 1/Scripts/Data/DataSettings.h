#pragma once
// The player's saved sound, music and vibration settings (Korbit build, "Game.DataSettings").

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Data/CDataBlock.h"

namespace Game {

class DataSettings : public Korbit::CDataBlock<DataSettings> {
public:
    static std::string_view FullName() { return "Game.DataSettings"; }

    // Volumes from 0 (off) to 1; both 1 and vibration on at first.
    static Korbit::CValue<float>& soundVolume() { return *instance()._soundVolume; }
    static Korbit::CValue<float>& musicVolume() { return *instance()._musicVolume; }
    static Korbit::CValue<bool>& vibration() { return *instance()._vibration; }

protected:
    // Fills in what an older file lacks and brings a saved volume outside 0 to 1 into that range
    // (a NaN reads as 0).
    void Init() override;

private:
    std::optional<Korbit::CValue<float>> _soundVolume;
    std::optional<Korbit::CValue<float>> _musicVolume;
    std::optional<Korbit::CValue<bool>> _vibration;

    friend void to_json(nlohmann::json& j, const DataSettings& d);
    friend void from_json(const nlohmann::json& j, DataSettings& d);
};

}  // namespace Game
