#pragma once
// Short number texts for counters: 12345 reads "12.34K", two to the fiftieth "1.12aa".

#include <map>
#include <string>

namespace Korbit {

class UtilsNumber {
public:
    static constexpr int charA = 97;
    static constexpr const char* strFormat = "{0:0.##}{1}";
    static constexpr float minValueFormat = 10000;
    static const std::map<int, std::string> units;

    // Below 10000 the rounded integer (halves to even); above it at most two decimals, cut not
    // rounded, and a unit: K, M, B, T, then aa, ab, ... Throws std::invalid_argument for NaN or
    // an infinity.
    static std::string Format(float value);
};

}  // namespace Korbit
