/*
 * Converts the shared enums to and from JSON through two templates, one for each direction. The
 * overloads below them only forward, because the JSON library finds conversions by the enum's own
 * type and namespace. A new enum needs its EnumNames specialisation as well as a pair here.
 */
#include "_Scripts/Data/Enums.h"

#include <nlohmann/json.hpp>

namespace Zet {
namespace {

// The default is assigned first, so null, a boolean, an object or a fraction such as 2.0 leaves
// value 0. An integer is cast without a look at the names, while text must pass parseEnum: for
// TrashType, the number 9 stays 9 but the text "9" becomes Food.
template <class E>
void enumFromJson(const nlohmann::json& j, E& value) {
    value = E{};
    if (j.is_number_integer()) value = static_cast<E>(j.get<int>());
    else if (j.is_string()) value = parseEnum<E>(j.get_ref<const std::string&>()).value_or(E{});
}

// Writing the number keeps stored data independent of member names.
template <class E>
void enumToJson(nlohmann::json& j, E value) {
    j = static_cast<int>(value);
}

}  // namespace

void to_json(nlohmann::json& j, PropClass v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, PropClass& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, PurchaseType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, PurchaseType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, ItemState v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, ItemState& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, PlaceType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, PlaceType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, WallSide v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, WallSide& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, PropsRotate v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, PropsRotate& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, ColorType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, ColorType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, TileType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, TileType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, TrashType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, TrashType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, GameplayPhase v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, GameplayPhase& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, LoadingType v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, LoadingType& v) { enumFromJson(j, v); }
void to_json(nlohmann::json& j, NPC v) { enumToJson(j, v); }
void from_json(const nlohmann::json& j, NPC& v) { enumFromJson(j, v); }

}  // namespace Zet

// RewardType lives outside Zet, so its overloads must too, or argument-dependent lookup would not
// find them.
void to_json(nlohmann::json& j, RewardType v) { Zet::enumToJson(j, v); }
void from_json(const nlohmann::json& j, RewardType& v) { Zet::enumFromJson(j, v); }
