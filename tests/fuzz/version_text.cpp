// The app's version text with an A/B test id, folded into the version number.

#include <cstring>

#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int abTestId = 0;
    if (size >= sizeof abTestId) {
        std::memcpy(&abTestId, data, sizeof abTestId);
        data += sizeof abTestId;
        size -= sizeof abTestId;
    }
    (void)Velto::AppUtils::ParseAppVersion(fuzz_support::text(data, size), abTestId);
    return 0;
}
