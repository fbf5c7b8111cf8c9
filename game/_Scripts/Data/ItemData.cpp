/*
 * Maps a shop row to and from a JSON object with four keys. The fallbacks used for reading repeat
 * the member defaults in ItemData, so change both together.
 */
#include "_Scripts/Data/ItemData.h"

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

namespace Zet {

void from_json(const nlohmann::json& j, ItemData& item) {
    item.type = records::field(j, "type", PropClass::Tile);
    item.id = records::field(j, "id", 0);
    item.purchase = records::field(j, "purchase", PurchaseType::Gem);
    item.price = records::field(j, "price", 0);
}

void to_json(nlohmann::json& j, const ItemData& item) {
    j = {{"type", item.type}, {"id", item.id}, {"purchase", item.purchase}, {"price", item.price}};
}

}  // namespace Zet
