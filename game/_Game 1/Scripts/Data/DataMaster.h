/*
 * Keeps four optional switches on one shared instance and hands out references to them through
 * static accessors. The accessors dereference without a check, so they rely on Init having filled
 * in whatever the saved data left out. Setting a value through a returned reference changes the
 * shared instance itself.
 */
#pragma once
// The debug panel's saved switches (Korbit build, "Game.DataMaster"); nothing in the game reads them.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Data/CDataBlock.h"

namespace Game {

class DataMaster : public Korbit::CDataBlock<DataMaster> {
public:
    static std::string_view FullName() { return "Game.DataMaster"; }

    // All false at first.
    static Korbit::CValue<bool>& adsRewardSkip() { return *instance()._adsRewardSkip; }
    static Korbit::CValue<bool>& adsInterSkip() { return *instance()._adsInterSkip; }
    static Korbit::CValue<bool>& adsBannerSkip() { return *instance()._adsBannerSkip; }
    static Korbit::CValue<bool>& uiHidden() { return *instance()._uiHidden; }

protected:
    void Init() override;

private:
    // Optional, so a field missing from the saved data can be told from a saved false.
    std::optional<Korbit::CValue<bool>> _adsRewardSkip;
    std::optional<Korbit::CValue<bool>> _adsInterSkip;
    std::optional<Korbit::CValue<bool>> _adsBannerSkip;
    std::optional<Korbit::CValue<bool>> _uiHidden;

    // The JSON library finds these two by argument-dependent lookup, so they must stay in this
    // namespace.
    friend void to_json(nlohmann::json& j, const DataMaster& d);
    friend void from_json(const nlohmann::json& j, DataMaster& d);
};

}  // namespace Game
