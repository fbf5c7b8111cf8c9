// A tween-step list from a designer file, read by both step families.

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequenceStep.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectStep.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    auto json = nlohmann::json::parse(fuzz_support::text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        (void)Korbit::CCollectStep::Types().ReadList(json);
    } catch (const std::exception&) {
        // a list that does not read: its asset reports it
    }
    try {
        (void)Korbit::AnimationSequenceStep::Types().ReadList(json);
    } catch (const std::exception&) {
    }
    return 0;
}
