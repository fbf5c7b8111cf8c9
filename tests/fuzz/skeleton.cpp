// Skeleton data in our JSON format, read as the resource loader reads it.

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    auto json = nlohmann::json::parse(fuzz_support::text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        auto skeleton = engine::SkeletonData::fromJson(json, "fuzz");
        (void)skeleton;
    } catch (const std::exception&) {
        // does not fit the asset type: the loader reports it
    }
    return 0;
}
