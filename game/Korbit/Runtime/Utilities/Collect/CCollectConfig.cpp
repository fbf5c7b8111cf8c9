/*
 * Turns a collected amount into a number of items by interpolating between two designer tables,
 * and fills the config from JSON.
 */
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Korbit {

// Expects _spawnCountInput in ascending order, since the first entry not below the amount ends the
// search. With inputs 1, 10, 100 and outputs 1, 5, 20, an amount of 55 lies halfway between 10 and
// 100, giving 12.5, which rounds to the even 12 in the default rounding mode.
int CCollectConfig::GetSpawnCount(int inputCount) const {
    const auto& in = _spawnCountInput;
    const auto& out = _spawnCountOutput;
    if (inputCount < 1 || in.empty() || out.empty()) return 0;
    int index = static_cast<int>(out.size()) - 1;
    for (std::size_t i = 0; i < in.size(); ++i)
        if (in[i] >= inputCount) {
            index = static_cast<int>(i);
            break;
        }
    // Clamping covers index - 1 at the first entry and tables of unequal length.
    auto at = [](const std::vector<int>& table, int i) {
        return table[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
    };
    const int a = at(in, index - 1), b = at(in, index);
    const int c = at(out, index - 1), d = at(out, index);
    // Also catches amounts up to the first input, where a equals b and the division would be by
    // zero.
    if (a >= b) return d;
    const float t = std::clamp(static_cast<float>(inputCount - a) / static_cast<float>(b - a), 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(static_cast<float>(c) + static_cast<float>(d - c) * t));
}

void from_json(const nlohmann::json& j, CCollectConfig& c) {
    namespace sj = framework::step_json;
    if (auto it = j.find("_spawnPrefab"); it != j.end() && it->is_string()) c._spawnPrefab = it->get<std::string>();
    sj::Read(j, "_spawnDuration", c._spawnDuration);
    sj::Read(j, "_spawnSamplePositions", c._spawnSamplePositions);
    sj::Read(j, "_spawnSampleCount", c._spawnSampleCount);
    sj::Read(j, "_spawnSampleRadius", c._spawnSampleRadius);
    // Unlike the template name, which is skipped when it is not a string, a table of the wrong
    // type throws, leaving the fields read before it already changed.
    if (auto it = j.find("_spawnCountInput"); it != j.end()) c._spawnCountInput = it->get<std::vector<int>>();
    if (auto it = j.find("_spawnCountOutput"); it != j.end()) c._spawnCountOutput = it->get<std::vector<int>>();
    if (auto it = j.find("_steps"); it != j.end()) c._steps = CCollectStep::Types().ReadList(*it);
}

}  // namespace Korbit
