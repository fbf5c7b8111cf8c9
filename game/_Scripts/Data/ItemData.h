#pragma once
// One row of the decoration shop: which prop, and how it is obtained.

#include <nlohmann/json_fwd.hpp>

#include "_Scripts/Data/Enums.h"

namespace Zet {

struct ItemData {
    PropClass type = PropClass::Tile;
    // Index into the class's prop templates.
    int id = 0;
    PurchaseType purchase = PurchaseType::Gem;
    // Gems, for PurchaseType::Gem.
    int price = 0;

    bool operator==(const ItemData&) const = default;
};

// Missing fields read as their defaults.
void from_json(const nlohmann::json& j, ItemData& item);
void to_json(nlohmann::json& j, const ItemData& item);

}  // namespace Zet
