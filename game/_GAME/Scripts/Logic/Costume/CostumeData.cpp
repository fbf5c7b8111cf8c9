/*
 * Converts a costume's price, stats and unlock state to and from JSON, and compares stats by a
 * weighted sum. The field names are the saved format, so renaming one stops existing saves from
 * matching it.
 */
#include "_GAME/Scripts/Logic/Costume/CostumeData.h"

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Data/CDataBlock.h"

namespace Game {

void to_json(nlohmann::json& j, const CostumePrice& p) { j = nlohmann::json{{"_type", p._type}, {"_value", p._value}}; }

void from_json(const nlohmann::json& j, CostumePrice& p) {
    framework::ReadField(j, "_type", p._type);
    framework::ReadField(j, "_value", p._value);
}

// Stats 1, 2, 0, 0, 3 against 4, 1, 5, 0, 2 give 4 + 2 + 0 + 0 + 6 = 12.
int CostumeStats::MultipleWith(const CostumeStats& other) const {
    return _elegant * other._elegant + _comfortable * other._comfortable + _active * other._active +
           _luxury * other._luxury + _sexy * other._sexy;
}

void to_json(nlohmann::json& j, const CostumeStats& s) {
    j = nlohmann::json{{"_elegant", s._elegant},
                       {"_comfortable", s._comfortable},
                       {"_active", s._active},
                       {"_luxury", s._luxury},
                       {"_sexy", s._sexy}};
}

void from_json(const nlohmann::json& j, CostumeStats& s) {
    framework::ReadField(j, "_elegant", s._elegant);
    framework::ReadField(j, "_comfortable", s._comfortable);
    framework::ReadField(j, "_active", s._active);
    framework::ReadField(j, "_luxury", s._luxury);
    framework::ReadField(j, "_sexy", s._sexy);
}

// Creates the zero record on demand, so the returned reference can be written through even after a
// load that left no stats.
CostumeStats& CostumeData::stats() {
    if (!_stats) _stats.emplace();
    return *_stats;
}

void to_json(nlohmann::json& j, const CostumeData& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_isUnlocked", d._isUnlocked);
    framework::WriteField(j, "_price", d._price);
    framework::WriteField(j, "_stats", d._stats);
}

void from_json(const nlohmann::json& j, CostumeData& d) {
    framework::ReadField(j, "_isUnlocked", d._isUnlocked);
    framework::ReadField(j, "_price", d._price);
    // Dropped before reading so that stats already in the object, including the default zero
    // record, cannot pass for loaded ones.
    d._stats.reset();
    framework::ReadField(j, "_stats", d._stats);
}

}  // namespace Game
