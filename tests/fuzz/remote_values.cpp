// Remote configuration values: the service's JSON object of values, or key=value lines, turned
// into the SDK's record, decoded, dumped and asked.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    const std::string_view input = fuzz_support::text(data, size);
    std::map<std::string, std::string> values;
    // With exceptions off, unparsable text gives a discarded value, which is not an object and so
    // goes to the line reader, as does valid JSON such as [1].
    auto json = nlohmann::json::parse(input, nullptr, false);
    if (json.is_object()) {
        // Strings lose their quotes and other values keep their JSON text: {"a":"x","b":[0]} gives
        // x for a and [0] for b.
        for (const auto& [key, v] : json.items()) values[key] = v.is_string() ? v.get<std::string>() : v.dump();
    } else {
        std::string_view rest = input;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            // The first equals sign splits, so "a=b=c" gives key a and value b=c; a line without
            // one is skipped.
            if (const auto eq = line.find('='); eq != std::string_view::npos)
                values[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
            // On a last line without a newline, npos + 1 would wrap to 0, remove nothing and loop
            // forever.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    auto config = std::make_shared<Velto::RemoteConfig>(Velto::RemoteConfig::FromValues(values));
    config->DecodeData();
    (void)config->ToJson();
    Velto::RemoteConfig::SetConfig(config);
    (void)Velto::RemoteConfig::IsBlockAds("inter");
    (void)Velto::RemoteConfig::IsUpAppVersion();
    return 0;
}
