// The remote costume price table's CSV, as a download hands it over.

#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSVCostumeConfig.h"
#include "engine/core/object.h"
#include "fuzz_support.h"

namespace {
class Reader : public Game::RemoteCSVCostumeConfig {
public:
    using RemoteCSVCostumeConfig::ParseCSV;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::sharedEngine();
    static Reader* reader = engine::GameObject::create("PriceTable")->addComponent<Reader>();
    reader->_configs.reset();
    reader->ParseCSV(fuzz_support::text(data, size));
    return 0;
}
