// "SaveFile.json" as found at start-up: loaded, read by the keys the home game uses, then saved.

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "_Scripts/System/DataManager.h"
#include "engine/store/save_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz_support::dataFolder() / "SaveFile.json";
    // The data folder is shared by the whole run, so a file set aside for an earlier input is
    // removed before the next.
    std::filesystem::remove(std::filesystem::path(file) += ".damaged");
    // The stream is a temporary: it closes, and so flushes, at the end of this statement, before
    // the new engine starts. Truncating drops the tail of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz_support::freshEngine();
    using engine::SaveStore;
    (void)SaveStore::load("Star", std::vector<int>{});
    (void)SaveStore::load("ModeLevelData", std::map<int, int>{});
    (void)SaveStore::load("RewardProp", std::vector<DataManager::ItemData>{});
    (void)SaveStore::load("Chair", std::string());
    (void)SaveStore::load("Gem", 0);
    SaveStore::save("Gem", 1);
    return 0;
}
