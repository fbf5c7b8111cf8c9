// A block file's bytes, decoded and read into the blocks of both framework builds.

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Data/CDataHelper.h"
#include "Vantel/Runtime/Data/LDataHelper.h"
#include "_GAME/Scripts/Data/DataAds.h"
#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "engine/resources/resources.h"
#include "engine/store/block.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    // Only bytes that decode are encoded again as CBOR, which walks the whole value.
    if (auto value = engine::store::decodeBlock(fuzz_support::text(data, size))) (void)nlohmann::json::to_cbor(*value);
    // One asset feeds all four block types, whichever of them its bytes suit. Nothing here
    // catches, so an exception leaving a Load call would end the run: malformed bytes have to be
    // dealt with inside it.
    engine::TextAsset asset;
    asset.name = "fuzz";
    asset.bytes.assign(data, data + size);
    (void)Korbit::CDataHelper::Load<Game::DataRoomSort>(asset);
    (void)Vantel::LDataHelper::Load<Game::DataCostume>(asset);
    (void)Vantel::LDataHelper::Load<Game::DataAlbum>(asset);
    (void)Vantel::LDataHelper::Load<Game::DataAds>(asset);
    return 0;
}
