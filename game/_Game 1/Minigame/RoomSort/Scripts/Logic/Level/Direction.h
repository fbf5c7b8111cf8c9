#pragma once
// The four sides of a puzzle cell, and the nine anchor points of a piece.

namespace Game {

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

enum class BlockCornor {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

}  // namespace Game
