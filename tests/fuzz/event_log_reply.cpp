// A reply of the publisher's event-log service, read as each request reads its reply.

#include <string>

#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoLogMessages.h"
#include "fuzz_support.h"

namespace {
template <class T>
void read(std::string_view body) {
    try {
        (void)Velto::ReadReply<T>(body);
    } catch (const std::exception&) {
        // the request logs a reply that does not parse and answers nothing
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz_support::text(data, size);
    read<Velto::Response>(body);
    read<Velto::SessionStartResponse>(body);
    read<Velto::GetPropertiesResponse<std::string>>(body);
    read<Velto::GetPropertiesResponse<int>>(body);
    return 0;
}
