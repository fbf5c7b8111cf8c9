#pragma once
// Short number texts for the game's counters: 12345 reads "12.34K", 2,500,000 "2.5M".

#include <map>
#include <string>

#include "Korbit/Runtime/Utilities/Text/UtilsNumber.h"

namespace Game {

class UtilsNumber {
public:
    static constexpr float minValueFormat = Korbit::UtilsNumber::minValueFormat;
    static constexpr const char* strFormat = Korbit::UtilsNumber::strFormat;
    static constexpr int charA = Korbit::UtilsNumber::charA;
    static const std::map<int, std::string>& units() { return Korbit::UtilsNumber::units; }

    // Below 10000 the rounded integer (halves to even); above it at most two decimals, cut, and a
    // unit K, M, B, T, then aa, ab, ... The framework's formatter does the work, with the same
    // constants. Throws std::invalid_argument for NaN or an infinity.
    static std::string Format(float value) { return Korbit::UtilsNumber::Format(value); }
};

}  // namespace Game
