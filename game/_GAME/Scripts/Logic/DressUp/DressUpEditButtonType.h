#pragma once
// What an edit button of the dress-up scene does to the outfit.

namespace Game {

enum class DressUpEditButtonType : int { Reset = 0, Shuffle = 1 };

}  // namespace Game
