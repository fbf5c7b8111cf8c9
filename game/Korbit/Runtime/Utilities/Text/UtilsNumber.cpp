/*
 * Shortens a number by dividing it by a power of 1000, cutting it to two decimals and adding a
 * unit from the map or a computed letter pair.
 */
#include "Korbit/Runtime/Utilities/Text/UtilsNumber.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Korbit {

const std::map<int, std::string> UtilsNumber::units = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};

namespace {
// "0.##": at most two decimals, no trailing zeros.
std::string twoDecimals(double number) {
    std::string text = fmt::format("{:.2f}", number);
    while (text.back() == '0') text.pop_back();
    // Stripping zeros stops at the point: "12.00" becomes "12." and then "12".
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}
}  // namespace

std::string UtilsNumber::Format(float value) {
    if (!std::isfinite(value)) throw std::invalid_argument("UtilsNumber.Format needs a finite value");
    // Zero and negative values also leave here, so the logarithm below never sees them.
    if (value < minValueFormat) return fmt::format("{}", static_cast<long long>(std::nearbyint(value)));

    // For 2500000 the ratio is about 2.13, so k is 2 and the text "2.5M".
    int k = static_cast<int>(std::log(static_cast<double>(value)) / std::log(1000.0));
    std::string unit;
    int unitCount = static_cast<int>(units.size());
    if (k < unitCount) {
        unit = units.at(k);
    } else {
        // k = 5 gives "aa" and 6 "ab".
        unit += static_cast<char>(charA + (k - unitCount) / 26);
        unit += static_cast<char>(charA + (k - unitCount) % 26);
    }
    double shown = std::floor(static_cast<double>(value) / std::pow(1000.0, k) * 100.0) * static_cast<double>(0.01f);
    return twoDecimals(shown) + unit;
}

}  // namespace Korbit
