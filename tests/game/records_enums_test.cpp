// The shared enums: fixed numbers, member names, and how they read from and write to JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "_Scripts/Data/Enums.h"

namespace {

using namespace Zet;

// Pins the number and the text of every shared enum member, since saved data and designer records
// may hold either form. Each table row of value, number and name goes through expectMembers, which
// converts it in both directions through the enum helpers and through JSON. The remaining tests
// cover input that matches no member, where text parsing and JSON reading behave differently: text
// gives no value, unreadable JSON gives the first member, and an unknown JSON number is kept.
template <class E>
struct Member {
    E value;
    int number;
    const char* name;
};

// E cannot be deduced from the nested braces at the call, so callers name it explicitly. Each row
// is traced by its member name, which tells failures in a long table apart.
template <class E>
void expectMembers(std::initializer_list<Member<E>> members) {
    // Comparing the sizes catches a member added to the enum's name list but not to the table; the
    // loop alone would pass over it.
    EXPECT_EQ(EnumNames<E>::names.size(), members.size());
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(static_cast<int>(m.value), m.number);
        EXPECT_EQ(enumName(m.value), m.name);
        EXPECT_EQ(parseEnum<E>(m.name), m.value);
        // Digits in a string are accepted as well as names, so "9" and "Carpet" both parse to
        // PropClass::Carpet.
        EXPECT_EQ(parseEnum<E>(std::to_string(m.number)), m.value);
        // Writing yields the number, while reading takes either form. Renaming a member therefore
        // leaves written values intact, but renumbering changes what they mean.
        EXPECT_EQ(nlohmann::json(m.value), m.number);
        EXPECT_EQ(nlohmann::json(m.name).get<E>(), m.value);
        EXPECT_EQ(nlohmann::json(m.number).get<E>(), m.value);
    }
}

// The order matters as much as the names: inserting a class in the middle would shift each later
// number, and a stored 9 would no longer mean Carpet.
TEST(RecordsEnums, PropClassMembersKeepTheirNumbersAndNames) {
    expectMembers<PropClass>({{PropClass::Tile, 0, "Tile"},
                              {PropClass::Paint, 1, "Paint"},
                              {PropClass::Window, 2, "Window"},
                              {PropClass::WallShelve, 3, "WallShelve"},
                              {PropClass::WallHanging, 4, "WallHanging"},
                              {PropClass::Bed, 5, "Bed"},
                              {PropClass::Table, 6, "Table"},
                              {PropClass::Chair, 7, "Chair"},
                              {PropClass::Cabinet, 8, "Cabinet"},
                              {PropClass::Carpet, 9, "Carpet"},
                              {PropClass::FloorItem, 10, "FloorItem"},
                              {PropClass::ElectroDevice, 11, "ElectroDevice"},
                              {PropClass::TableItem, 12, "TableItem"},
                              {PropClass::EatingTool, 13, "EatingTool"},
                              {PropClass::Kitchen, 14, "Kitchen"},
                              {PropClass::Toilet, 15, "Toilet"}});
}

TEST(RecordsEnums, TheOtherEnumsKeepTheirNumbersAndNames) {
    // The same word can carry different numbers in related enums: Reward is 1 in PurchaseType but
    // 2 in ItemState, and Gem is 0 in one and 1 in the other. Converting between them by casting
    // the number gives the wrong member.
    expectMembers<PurchaseType>({{PurchaseType::Gem, 0, "Gem"}, {PurchaseType::Reward, 1, "Reward"}, {PurchaseType::Free, 2, "Free"}});
    expectMembers<ItemState>({{ItemState::Purchased, 0, "Purchased"}, {ItemState::Gem, 1, "Gem"}, {ItemState::Reward, 2, "Reward"}});
    expectMembers<PlaceType>({{PlaceType::Floor, 0, "Floor"}, {PlaceType::Wall, 1, "Wall"}, {PlaceType::Table, 2, "Table"}});
    expectMembers<WallSide>({{WallSide::Left, 0, "Left"}, {WallSide::Right, 1, "Right"}});
    expectMembers<PropsRotate>({{PropsRotate::TwoSide, 0, "TwoSide"}, {PropsRotate::FourSide, 1, "FourSide"}});
    expectMembers<ColorType>({{ColorType::Default, 0, "Default"}, {ColorType::Placed, 1, "Placed"}, {ColorType::Unplaced, 2, "Unplaced"}});
    expectMembers<TileType>({{TileType::Empty, 0, "Empty"}, {TileType::White, 1, "White"}, {TileType::Green, 2, "Green"}, {TileType::Red, 3, "Red"}});
    expectMembers<TrashType>({{TrashType::Food, 0, "Food"},
                              {TrashType::Paper, 1, "Paper"},
                              {TrashType::Clothe, 2, "Clothe"},
                              {TrashType::Electro, 3, "Electro"},
                              {TrashType::Other, 4, "Other"}});
    expectMembers<GameplayPhase>({{GameplayPhase::Phase_Clean, 0, "Phase_Clean"},
                                  {GameplayPhase::Phase_OldFuniture, 1, "Phase_OldFuniture"},
                                  {GameplayPhase::Phase_Paint, 2, "Phase_Paint"},
                                  {GameplayPhase::Phase_Decor, 3, "Phase_Decor"}});
    expectMembers<LoadingType>({{LoadingType::Main, 0, "Main"},
                                {LoadingType::Decor, 1, "Decor"},
                                {LoadingType::Cleaner, 2, "Cleaner"},
                                {LoadingType::Level, 3, "Level"},
                                {LoadingType::Dress, 4, "Dress"},
                                {LoadingType::Puzzle, 5, "Puzzle"}});
    expectMembers<NPC>({{NPC::Base, 0, "Base"}, {NPC::Moving, 1, "Moving"}, {NPC::Creation, 2, "Creation"}});
    expectMembers<RewardType>({{RewardType::Gem, 0, "Gem"}, {RewardType::Prop, 1, "Prop"}, {RewardType::Dress, 2, "Dress"}, {RewardType::All, 3, "All"}});
}

TEST(RecordsEnums, TextThatIsNoMemberParsesAsNothing) {
    // Matching is exact: "tile" fails on case, "3x" and " 3" because the whole text must be a
    // number, and "-1" and "16" because they lie just outside 0 to 15.
    for (const char* text : {"", "tile", "Bogus", "-1", "16", "3x", " 3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseEnum<PropClass>(text).has_value());
    }
}

TEST(RecordsEnums, UnreadableJsonReadsAsTheFirstMember) {
    // One example each of an unknown name, a boolean, an array and null. None of them throws, so a
    // damaged field cannot stop the rest of a record from loading.
    for (const auto& j : {nlohmann::json("Bogus"), nlohmann::json(true), nlohmann::json::array(), nlohmann::json(nullptr)}) {
        SCOPED_TRACE(j.dump());
        EXPECT_EQ(j.get<PropClass>(), PropClass::Tile);
    }
}

TEST(RecordsEnums, ANumberOutsideTheEnumIsKeptAndNamedByItsNumber) {
    // Unlike the text "42", which would parse as nothing, the JSON number passes through
    // unchecked. Code that indexes by the enum cannot assume a loaded value is a named member.
    const auto value = nlohmann::json(42).get<PropClass>();
    EXPECT_EQ(static_cast<int>(value), 42);
    EXPECT_EQ(enumName(value), "42");
}

}  // namespace
