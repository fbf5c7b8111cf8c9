#pragma once
// Spending gems: the balance under the settings key "Gem", shared with the home game and the puzzle.

#include <string_view>

namespace Game {

class CurrencyHelper {
public:
    static constexpr std::string_view GemKey = "Gem";
    static constexpr const char* NotEnoughMessage = "Not enough gem!";

    // Takes the amount from the balance and posts EventCurrencyChange; when the balance is too low,
    // changes nothing, shows the toast and answers false.
    static bool Purchase(int amount);
};

}  // namespace Game
