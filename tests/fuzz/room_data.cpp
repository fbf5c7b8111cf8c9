// "RoomData.json", the saved room layouts, read and written back as the home data store does.

#include <nlohmann/json.hpp>

#include "_Scripts/System/DataManager.h"
#include "engine/core/json_number.h"
#include "engine/store/nesting.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    auto parsed = engine::store::parseJson(fuzz_support::text(data, size));
    if (!parsed) return 0;
    const engine::JsonSource source("RoomData.json");
    DataManager::RoomDataList rooms;
    try {
        parsed->get_to(rooms);
    } catch (const std::exception&) {
        return 0;  // the store sets the file aside and plays on the seed layouts
    }
    (void)nlohmann::json(rooms).dump();
    return 0;
}
