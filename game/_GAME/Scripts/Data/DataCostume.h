#pragma once
// The saved block of costume ownership and prices, keyed by skin name.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Vantel/Runtime/Data/LDataBlock.h"
#include "_GAME/Scripts/Logic/Costume/CostumeData.h"

namespace Game {

class DataCostume : public Vantel::LDataBlock<DataCostume> {
public:
    static std::string_view FullName() { return "Game.DataCostume"; }

    // The entry of a skin; an unknown skin gets a new, free entry. Entries stay put for the run.
    static CostumeData& Get(const std::string& skin);
    static const CostumePrice& GetPrice(const std::string& skin);
    // Version of the price table last applied; -1 on a fresh install.
    static Vantel::LValue<int>& versionLocal();

protected:
    void Init() override;

private:
    std::map<std::string, CostumeData, std::less<>> _datas;
    std::optional<Vantel::LValue<int>> _versionLocal;

    friend void to_json(nlohmann::json& j, const DataCostume& d);
    friend void from_json(const nlohmann::json& j, DataCostume& d);
};

}  // namespace Game
