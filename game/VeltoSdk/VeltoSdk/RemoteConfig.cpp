/*
 * Converts fetched key/value text into a typed RemoteConfig and answers the game's questions from
 * the current one. FromValues fills a record through the table in fields(), DecodeData derives the
 * ad settings and blocked placements from two of its texts, and SetConfig makes a record current.
 * The static getters read whatever CONFIG() holds, so they see remote ad timings and placements
 * only from a record on which DecodeData has run. The current record lives in per-run engine state
 * and starts with the defaults.
 */
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/core.h"
#include "engine/core/utf8.h"

namespace Velto {
namespace {

struct State {
    std::shared_ptr<RemoteConfig> config = std::make_shared<RemoteConfig>();
};

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    std::size_t first = s.find_first_not_of(blanks);
    // A blank text has no last character to find, so it ends here as empty.
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool toInt(std::string_view text, int& out) {
    text = trim(text);
    // std::from_chars accepts neither blanks nor a leading plus, so both are removed first: " +12
    // " reads as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial match such as "12a" counts as a failure, and out keeps its old value, which is how
    // a field keeps its default.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// Accepts "true" and "false" in any letter case with blanks around them. Other text, "1" included,
// fails and leaves out untouched.
bool toBool(std::string_view text, bool& out) {
    std::string lower(trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") out = true;
    else if (lower == "false") out = false;
    else return false;
    return true;
}

using Setter = std::function<bool(RemoteConfig&, const std::string&)>;

// The setter holds a pointer to the member, not to an object, so one table entry serves every
// record passed to it.
Setter intField(int RemoteConfig::*field) {
    return [field](RemoteConfig& c, const std::string& text) { return toInt(text, c.*field); };
}
Setter boolField(bool RemoteConfig::*field) {
    return [field](RemoteConfig& c, const std::string& text) { return toBool(text, c.*field); };
}
Setter textField(std::optional<std::string> RemoteConfig::*field) {
    // Remote text is repaired to valid UTF-8 here, before the dump and the log line see it.
    return [field](RemoteConfig& c, const std::string& text) {
        c.*field = engine::repairUtf8(text);
        return true;
    };
}

// Maps each remote key to the setter of its field, built once on first use. A new remote field
// needs an entry here to be read and a line in ToJson to be written.
const std::vector<std::pair<std::string, Setter>>& fields() {
    static const std::vector<std::pair<std::string, Setter>> all{
        {"upAppVersion", intField(&RemoteConfig::upAppVersion)},
        {"adsConfigStr", textField(&RemoteConfig::adsConfigStr)},
        {"blockAdsStr", textField(&RemoteConfig::blockAdsStr)},
        {"levelSorter", textField(&RemoteConfig::levelSorter)},
        {"internetCheckMinPlayCount", intField(&RemoteConfig::internetCheckMinPlayCount)},
        {"dressUpTabPopup", boolField(&RemoteConfig::dressUpTabPopup)},
        {"dressUpShowInterInGame", boolField(&RemoteConfig::dressUpShowInterInGame)},
        {"costumePriceConfigVersion", intField(&RemoteConfig::costumePriceConfigVersion)},
        {"costumePriceConfigURL", textField(&RemoteConfig::costumePriceConfigURL)},
    };
    return all;
}

}  // namespace

const std::shared_ptr<RemoteConfig>& RemoteConfig::CONFIG() { return engine::Engine::current().perRun<State>().config; }

void RemoteConfig::SetConfig(std::shared_ptr<RemoteConfig> config) {
    // A null record is ignored, which keeps the promise that CONFIG() is never null.
    if (config) engine::Engine::current().perRun<State>().config = std::move(config);
}

RemoteConfig RemoteConfig::FromValues(const std::map<std::string, std::string>& values) {
    RemoteConfig config;
    for (const auto& [name, set] : fields()) {
        auto it = values.find(name);
        // An absent key is normal and is skipped without a report; only a value that fails to
        // convert is logged.
        if (it == values.end()) continue;
        if (!set(config, it->second))
            engine::Log::error("LoadRemoteConfig: value of " + name + " does not convert, keeping its default");
    }
    return config;
}

std::string RemoteConfig::ToJson() const {
    auto text = [](const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(nullptr); };
    // ordered_json keeps the insertion order, so the output follows the order of the lines below
    // rather than the alphabet.
    nlohmann::ordered_json j;
    j["upAppVersion"] = upAppVersion;
    j["adsConfigStr"] = text(adsConfigStr);
    j["blockAdsStr"] = text(blockAdsStr);
    j["levelSorter"] = text(levelSorter);
    j["internetCheckMinPlayCount"] = internetCheckMinPlayCount;
    j["dressUpTabPopup"] = dressUpTabPopup;
    j["dressUpShowInterInGame"] = dressUpShowInterInGame;
    j["costumePriceConfigVersion"] = costumePriceConfigVersion;
    j["costumePriceConfigURL"] = text(costumePriceConfigURL);
    // The indent of -1 gives a single line. The replace handler swaps invalid UTF-8 for the
    // replacement character, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Each text is decoded on its own; a missing or empty one leaves its decoded member as it was.
void RemoteConfig::DecodeData() {
    if (adsConfigStr && !adsConfigStr->empty()) {
        try {
            // Both malformed JSON and a value of the wrong type throw, and either ends in the
            // handler with a fresh default AdsConfig instead of a half-read one.
            adsConfig = std::make_shared<AdsConfig>(nlohmann::json::parse(*adsConfigStr).get<AdsConfig>());
        } catch (const std::exception& e) {
            engine::Log::error(std::string("DecodeData adsConfigStr: ") + e.what());
            adsConfig = std::make_shared<AdsConfig>();
        }
    }
    if (blockAdsStr && !blockAdsStr->empty()) {
        setBlockAds.clear();
        std::string_view rest = *blockAdsStr;
        for (;;) {
            std::size_t comma = rest.find(',');
            // On the last piece comma is npos, so substr takes the whole rest. "a, b" gives the
            // entries "a" and "b"; duplicates collapse in the set.
            setBlockAds.emplace(trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
}

bool RemoteConfig::IsUpAppVersion() {
    int up = CONFIG()->upAppVersion;
    // Zero and negative values, the default -1 among them, switch the check off. With 5
    // configured, an app version number of 5 or more gives true.
    return up > 0 && AppUtils::GetAppVersion() >= up;
}

bool RemoteConfig::IsBlockAds(std::string_view placement) {
    const auto& set = CONFIG()->setBlockAds;
    // The match is exact and case-sensitive; entries were trimmed in DecodeData, the placement
    // passed in is not.
    return set.find(std::string(placement)) != set.end();
}

float RemoteConfig::GetTimeStartToShowBanner() {
    const auto& ads = CONFIG()->adsConfig;
    // adsConfig is a public pointer that can be set to null, so these getters fall back to zero or
    // false.
    return ads ? ads->timeStartToShowBanner : 0.0f;
}

float RemoteConfig::GetTimeStartToShowAppOpen() {
    const auto& ads = CONFIG()->adsConfig;
    return ads ? ads->timeStartToShowAppOpen : 0.0f;
}

float RemoteConfig::GetTimeStartToShowMREC() {
    const auto& ads = CONFIG()->adsConfig;
    return ads ? ads->timeStartToShowMREC : 0.0f;
}

bool RemoteConfig::IsShowAppOpenFirst() {
    const auto& ads = CONFIG()->adsConfig;
    return ads && ads->showAppOpenFirst;
}

float RemoteConfig::GetTimeStartToShowInterstitial() {
    const auto& ads = CONFIG()->adsConfig;
    // Front() on an empty list is undefined, so an empty list takes the 60 second fallback.
    if (!ads || ads->listTimeStartToShowInterstitial.empty()) return 60.0f;
    return ads->listTimeStartToShowInterstitial.front();
}

// Picks the spacing for the time since the first open. With starts {60, 300} and spacings {40,
// 30}, 400 seconds gives 30, 100 seconds gives 40, and 50 seconds passes no start and gives the
// fallback of 60.
float RemoteConfig::GetTimeBetweenShowInterstitial() {
    const auto& ads = CONFIG()->adsConfig;
    if (!ads || ads->listTimeStartToShowInterstitial.empty() || ads->listTimeBetweenShowInterstitial.empty())
        return 60.0f;
    const auto& starts = ads->listTimeStartToShowInterstitial;
    const auto& spacings = ads->listTimeBetweenShowInterstitial;
    // timeFirstOpen is filled by VeltoSdk::RuntimeInit. Before that it is 0, and elapsed would
    // count from 1970.
    auto elapsed = static_cast<float>(AppUtils::CurrentTimeSeconds() - VeltoSdk::timeFirstOpen());
    // Scans from the last start down, so starts must be in ascending order for the latest one
    // passed to win. A shorter spacing list reuses its last entry: with spacings {40}, index 1 is
    // clamped to 0.
    for (std::size_t i = starts.size(); i-- > 0;)
        if (elapsed > starts[i]) return spacings[std::min(i, spacings.size() - 1)];
    return 60.0f;
}

}  // namespace Velto
