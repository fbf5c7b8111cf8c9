/*
 * Holds the one ordered table of slot types, from which both the iteration order and the index
 * lookup come, and sorts types into face and upper-body groups with plain switches. Values outside
 * a group's case list answer false.
 */
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"

#include <algorithm>
#include <array>

namespace Game {
namespace {

// Order matters: IndexOf answers positions in this table, so Shirt (1) gives 0, Hair_Front (122)
// gives 13 and Cloak (221) gives 23. A type left out here would get -1 and be skipped by whoever
// walks Types().
constexpr std::array kTypes{
    CostumeType::Shirt,       CostumeType::Pants,      CostumeType::Jacket,     CostumeType::Dress,
    CostumeType::Skirt,       CostumeType::Socks,      CostumeType::Shoes,      CostumeType::Necklace,
    CostumeType::Hat,         CostumeType::Earrings,   CostumeType::Eyes,       CostumeType::Eyebrows,
    CostumeType::Hair_Behind, CostumeType::Hair_Front, CostumeType::Mouth,      CostumeType::Nose,
    CostumeType::Face_Decor,  CostumeType::Glasses,    CostumeType::Body_Color, CostumeType::Mask,
    CostumeType::Bag,         CostumeType::Tail,       CostumeType::Wing,       CostumeType::Cloak,
};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const CostumeType> CostumeTypeHelper::Types() { return kTypes; }

// These four types also answer true in IsUpperBody.
bool CostumeTypeHelper::IsCombineFace(CostumeType type) {
    switch (type) {
        case CostumeType::Eyebrows:
        case CostumeType::Hair_Front:
        case CostumeType::Nose:
        case CostumeType::Face_Decor:
            return true;
        default:
            return false;
    }
}

bool CostumeTypeHelper::IsUpperBody(CostumeType type) {
    switch (type) {
        case CostumeType::Necklace:
        case CostumeType::Hat:
        case CostumeType::Earrings:
        case CostumeType::Eyes:
        case CostumeType::Eyebrows:
        case CostumeType::Hair_Behind:
        case CostumeType::Hair_Front:
        case CostumeType::Mouth:
        case CostumeType::Nose:
        case CostumeType::Face_Decor:
        case CostumeType::Glasses:
        case CostumeType::Mask:
            return true;
        default:
            return false;
    }
}

int CostumeTypeHelper::IndexOf(CostumeType type) {
    auto it = std::find(kTypes.begin(), kTypes.end(), type);
    return it == kTypes.end() ? -1 : static_cast<int>(it - kTypes.begin());
}

}  // namespace Game
