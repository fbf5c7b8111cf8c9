/*
 * Static getters reach the one shared instance and hand out its switches by reference, so a
 * caller's change lands in the block that to_json writes.
 */
#pragma once
// The saved block of ad skip switches; the game keeps them at their defaults.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Vantel/Runtime/Data/LDataBlock.h"

namespace Game {

class DataAds : public Vantel::LDataBlock<DataAds> {
public:
    static std::string_view FullName() { return "Game.DataAds"; }

    static Vantel::LValue<bool>& rewardSkip() { return *instance()._rewardSkip; }
    static Vantel::LValue<bool>& interSkip() { return *instance()._interSkip; }
    static Vantel::LValue<bool>& bannerSkip() { return *instance()._bannerSkip; }

protected:
    void Init() override;

private:
    // Starts empty, which is distinct from false; Init is where a missing value gets its default.
    std::optional<Vantel::LValue<bool>> _rewardSkip;
    std::optional<Vantel::LValue<bool>> _interSkip;
    std::optional<Vantel::LValue<bool>> _bannerSkip;

    friend void to_json(nlohmann::json& j, const DataAds& d);
    friend void from_json(const nlohmann::json& j, DataAds& d);
};

}  // namespace Game
