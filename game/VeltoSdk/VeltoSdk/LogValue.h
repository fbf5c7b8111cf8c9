#pragma once
// One value of a log call's flat name/value list, with the types the event log can send.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Velto {

using LogValue = std::variant<int, float, bool, std::int64_t, double, std::string, std::vector<int>,
                              std::vector<float>, std::vector<bool>, std::vector<std::int64_t>,
                              std::vector<double>, std::vector<std::string>>;

// Name, value, name, value, ...
using KeyValues = std::vector<LogValue>;

// A value as plain text: numbers in the invariant culture, bools as "True"/"False", lists joined by ';'.
std::string ToText(const LogValue& value);

}  // namespace Velto
