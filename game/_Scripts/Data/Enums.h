#pragma once
// The home game's shared enums. Their numbers are stored in saves and assets, so they never change;
// JSON writes them as numbers and reads numbers or member names.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Zet {

enum class PropClass {
    Tile = 0,
    Paint = 1,
    Window = 2,
    WallShelve = 3,
    WallHanging = 4,
    Bed = 5,
    Table = 6,
    Chair = 7,
    Cabinet = 8,
    Carpet = 9,
    FloorItem = 10,
    ElectroDevice = 11,
    TableItem = 12,
    EatingTool = 13,
    Kitchen = 14,
    Toilet = 15,
};

enum class PurchaseType { Gem = 0, Reward = 1, Free = 2 };
enum class ItemState { Purchased = 0, Gem = 1, Reward = 2 };
enum class PlaceType { Floor = 0, Wall = 1, Table = 2 };
enum class WallSide { Left = 0, Right = 1 };
enum class PropsRotate { TwoSide = 0, FourSide = 1 };
enum class ColorType { Default = 0, Placed = 1, Unplaced = 2 };
enum class TileType { Empty = 0, White = 1, Green = 2, Red = 3 };
enum class TrashType { Food = 0, Paper = 1, Clothe = 2, Electro = 3, Other = 4 };
enum class GameplayPhase { Phase_Clean = 0, Phase_OldFuniture = 1, Phase_Paint = 2, Phase_Decor = 3 };
enum class LoadingType { Main = 0, Decor = 1, Cleaner = 2, Level = 3, Dress = 4, Puzzle = 5 };
enum class NPC { Base = 0, Moving = 1, Creation = 2 };

// Member names in value order (value n is names[n]); specialised for every enum above and RewardType.
template <class E>
struct EnumNames;

}  // namespace Zet

// What a login-calendar day gives.
enum class RewardType { Gem = 0, Prop = 1, Dress = 2, All = 3 };

namespace Zet {

template <> struct EnumNames<PropClass> {
    static constexpr std::array<std::string_view, 16> names{
        "Tile", "Paint", "Window", "WallShelve", "WallHanging", "Bed", "Table", "Chair",
        "Cabinet", "Carpet", "FloorItem", "ElectroDevice", "TableItem", "EatingTool", "Kitchen", "Toilet"};
};
template <> struct EnumNames<PurchaseType> { static constexpr std::array<std::string_view, 3> names{"Gem", "Reward", "Free"}; };
template <> struct EnumNames<ItemState> { static constexpr std::array<std::string_view, 3> names{"Purchased", "Gem", "Reward"}; };
template <> struct EnumNames<PlaceType> { static constexpr std::array<std::string_view, 3> names{"Floor", "Wall", "Table"}; };
template <> struct EnumNames<WallSide> { static constexpr std::array<std::string_view, 2> names{"Left", "Right"}; };
template <> struct EnumNames<PropsRotate> { static constexpr std::array<std::string_view, 2> names{"TwoSide", "FourSide"}; };
template <> struct EnumNames<ColorType> { static constexpr std::array<std::string_view, 3> names{"Default", "Placed", "Unplaced"}; };
template <> struct EnumNames<TileType> { static constexpr std::array<std::string_view, 4> names{"Empty", "White", "Green", "Red"}; };
template <> struct EnumNames<TrashType> {
    static constexpr std::array<std::string_view, 5> names{"Food", "Paper", "Clothe", "Electro", "Other"};
};
template <> struct EnumNames<GameplayPhase> {
    static constexpr std::array<std::string_view, 4> names{"Phase_Clean", "Phase_OldFuniture", "Phase_Paint", "Phase_Decor"};
};
template <> struct EnumNames<LoadingType> {
    static constexpr std::array<std::string_view, 6> names{"Main", "Decor", "Cleaner", "Level", "Dress", "Puzzle"};
};
template <> struct EnumNames<NPC> { static constexpr std::array<std::string_view, 3> names{"Base", "Moving", "Creation"}; };
template <> struct EnumNames<RewardType> { static constexpr std::array<std::string_view, 4> names{"Gem", "Prop", "Dress", "All"}; };

// The member name of a value; a value outside the enum reads as its number.
template <class E>
std::string enumName(E value) {
    const auto n = static_cast<int>(value);
    const auto& names = EnumNames<E>::names;
    if (n >= 0 && n < static_cast<int>(names.size())) return std::string(names[n]);
    return std::to_string(n);
}

// The value of a member name or of a member's number written as text; empty for anything else.
template <class E>
std::optional<E> parseEnum(std::string_view text) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && end == text.data() + text.size() && n >= 0 && n < static_cast<int>(names.size()))
        return static_cast<E>(n);
    return std::nullopt;
}

// JSON: a number out; a number or a member name in. Anything else reads as the default (value 0),
// like a missing field.
void to_json(nlohmann::json& j, PropClass v);
void from_json(const nlohmann::json& j, PropClass& v);
void to_json(nlohmann::json& j, PurchaseType v);
void from_json(const nlohmann::json& j, PurchaseType& v);
void to_json(nlohmann::json& j, ItemState v);
void from_json(const nlohmann::json& j, ItemState& v);
void to_json(nlohmann::json& j, PlaceType v);
void from_json(const nlohmann::json& j, PlaceType& v);
void to_json(nlohmann::json& j, WallSide v);
void from_json(const nlohmann::json& j, WallSide& v);
void to_json(nlohmann::json& j, PropsRotate v);
void from_json(const nlohmann::json& j, PropsRotate& v);
void to_json(nlohmann::json& j, ColorType v);
void from_json(const nlohmann::json& j, ColorType& v);
void to_json(nlohmann::json& j, TileType v);
void from_json(const nlohmann::json& j, TileType& v);
void to_json(nlohmann::json& j, TrashType v);
void from_json(const nlohmann::json& j, TrashType& v);
void to_json(nlohmann::json& j, GameplayPhase v);
void from_json(const nlohmann::json& j, GameplayPhase& v);
void to_json(nlohmann::json& j, LoadingType v);
void from_json(const nlohmann::json& j, LoadingType& v);
void to_json(nlohmann::json& j, NPC v);
void from_json(const nlohmann::json& j, NPC& v);

}  // namespace Zet

void to_json(nlohmann::json& j, RewardType v);
void from_json(const nlohmann::json& j, RewardType& v);
