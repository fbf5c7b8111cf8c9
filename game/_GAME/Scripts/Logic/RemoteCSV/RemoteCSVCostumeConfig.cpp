/*
 * Turns downloaded CSV text into price entries and writes them to DataCostume. The base class
 * calls ParseCSV and then SaveRemoteData, which share _configs and _readToEnd; at start it may
 * call SaveRemoteData alone to apply the built-in table. The result of SaveRemoteData decides
 * whether the base records the version, so a false result leaves the table due for another
 * download.
 */
#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSVCostumeConfig.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "engine/core/log.h"

namespace Game {
namespace {

// The step from one group to the next: groups start at cells 0, 9, 18 and so on. From a start g,
// the type is at g + 1, the price at g + 2 and the stats at g + 3 to g + 7.
constexpr std::size_t kGroupSize = 9;

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " 12 " the first kept position is 1 and the last is 2, giving a length of 2.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A whole integer in invariant form, with an optional sign and surrounding blanks.
std::optional<int> parseInt(std::string_view text) {
    text = trim(text);
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a tail, such as "12a" or "1.5"; a number too large for int
    // is refused through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A member name (case-sensitive) or a member's number.
std::optional<CostumePrice::Type> parseType(std::string_view text) {
    text = trim(text);
    static constexpr std::array<std::pair<std::string_view, CostumePrice::Type>, 4> names{{
        {"Free", CostumePrice::Type::Free},
        {"Coin", CostumePrice::Type::Coin},
        {"Gem", CostumePrice::Type::Gem},
        {"Reward", CostumePrice::Type::Reward},
    }};
    for (const auto& [name, type] : names)
        if (text == name) return type;
    // Names are tried first; after that only 0 to 3 pass, so the cast cannot produce a value
    // beyond the four listed.
    if (auto number = parseInt(text); number && *number >= 0 && *number < static_cast<int>(names.size()))
        return static_cast<CostumePrice::Type>(*number);
    return std::nullopt;
}

// Keeps empty parts, so "a,,b" gives three and an empty text gives one; cell positions depend on
// this. Quotes have no special meaning, and the parts are views into the caller's text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Rows end at "\r\n", "\r" or "\n".
std::vector<std::string_view> rows(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(from, i - from));
        // Skips the second half of "\r\n", which would otherwise count as an extra empty row.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    // Text that ends with a line break yields a final empty row here; ParseCSV passes over it
    // because its first cell is empty.
    out.push_back(text.substr(from));
    return out;
}

}  // namespace

int RemoteCSVCostumeConfig::_versionLocal() const { return DataCostume::versionLocal().value(); }

// The base calls this only after SaveRemoteData has returned true.
void RemoteCSVCostumeConfig::_versionLocal(int version) { DataCostume::versionLocal().setValue(version); }

int RemoteCSVCostumeConfig::_versionRemote() const { return Velto::RemoteConfig::CONFIG()->costumePriceConfigVersion; }

std::optional<std::string> RemoteCSVCostumeConfig::_urlRemote() const {
    return Velto::RemoteConfig::CONFIG()->costumePriceConfigURL;
}

void RemoteCSVCostumeConfig::ParseCSV(std::string_view data) {
    // Drops any table still waiting, the built-in one included, before the first group is read.
    _configs.emplace();
    _readToEnd = true;
    const auto lines = rows(data);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const auto cells = split(lines[r], ',');
        for (std::size_t g = 0; g < cells.size(); g += kGroupSize) {
            // An empty skin cell skips its whole group, which lets blank rows and unused groups
            // pass without ending the read.
            if (cells[g].empty()) continue;
            // The separator cell is never read, so a row may end right after the last stat.
            std::optional<CostumePrice::Type> type;
            std::array<std::optional<int>, 6> numbers;
            // With 17 cells, the group at 9 passes, since 9 + 8 = 17 and the last cell read is 16.
            // With 16 cells nothing is read and the group counts as incomplete.
            if (g + kGroupSize - 1 <= cells.size()) {
                type = parseType(cells[g + 1]);
                for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = parseInt(cells[g + 2 + i]);
            }
            const bool complete = type && std::all_of(numbers.begin(), numbers.end(), [](auto& n) { return n.has_value(); });
            if (!complete) {
                engine::Log::warning(fmt::format(
                    "RemoteCSVCostumeConfig: the price table does not read at row {} cell {}; only what comes before is applied",
                    r + 1, g + 1));
                _readToEnd = false;
                return;
            }
            // The skin is copied into a string because the cells are views into the downloaded
            // text.
            _configs->push_back({std::string(cells[g]), CostumePrice(*type, *numbers[0]),
                                 CostumeStats(*numbers[1], *numbers[2], *numbers[3], *numbers[4], *numbers[5])});
        }
    }
}

bool RemoteCSVCostumeConfig::SaveRemoteData() {
    // No table differs from an empty one: a table with no groups is still saved and can count as
    // applied.
    if (!_configs) return false;
    try {
        for (const Config& config : *_configs) DataCostume::Get(config.skin).setPrice(config.price);
        // Emptied so that a later call does not apply the same table again.
        _configs.reset();
        DataCostume::Save();
        // A table cut short is applied but not taken as that version, so a mended one is still fetched.
        const bool whole = _readToEnd;
        _readToEnd = true;
        return whole;
    } catch (const std::exception& e) {
        engine::Log::error(fmt::format("RemoteCSVCostumeConfig: the price table was not applied: {}", e.what()));
        return false;
    }
}

}  // namespace Game
