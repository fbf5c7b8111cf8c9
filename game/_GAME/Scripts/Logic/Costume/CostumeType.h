#pragma once
// The costume slot types and the questions asked about them.

#include <span>

namespace Game {

// Slot types; values are spaced by 10 (with one pair) and are stored in saved files.
enum class CostumeType : int {
    Shirt = 1,
    Pants = 11,
    Jacket = 21,
    Dress = 31,
    Skirt = 41,
    Socks = 51,
    Shoes = 61,
    Necklace = 71,
    Hat = 81,
    Earrings = 91,
    Eyes = 101,
    Eyebrows = 111,
    Hair_Behind = 121,
    Hair_Front = 122,
    Mouth = 131,
    Nose = 141,
    Face_Decor = 151,
    Glasses = 161,
    Body_Color = 171,
    Mask = 181,
    Bag = 191,
    Tail = 201,
    Wing = 211,
    Cloak = 221,
};

class CostumeTypeHelper {
public:
    // Every type in type order (by value).
    static std::span<const CostumeType> Types();
    // Types whose preview shows the costume over the face skin.
    static bool IsCombineFace(CostumeType type);
    // Types worn on the head, neck or face.
    static bool IsUpperBody(CostumeType type);
    // Position of the type in type order; -1 for a value that is no member.
    static int IndexOf(CostumeType type);
};

}  // namespace Game
