// The settings database file as found at start-up: opened, read and written.

#include <fstream>

#include "engine/store/prefs.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz_support::dataFolder() / "prefs.db";
    // Side files left by an earlier input would otherwise be taken as belonging to the new
    // database; SQLite can replay a leftover -wal file into it.
    for (const char* suffix : {"-wal", "-shm", ".damaged", ".damaged-wal", ".damaged-shm"})
        std::filesystem::remove(std::filesystem::path(file) += suffix);
    // The temporary stream closes here, so the bytes are on file before the engine opens them.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz_support::freshEngine();
    using engine::Prefs;
    (void)Prefs::getInt("Gem");
    (void)Prefs::getFloat("Volume");
    (void)Prefs::getString("Star");
    (void)Prefs::hasKey("Tutorial");
    Prefs::setInt("Gem", 5);
    Prefs::deleteKey("Star");
    Prefs::save();
    return 0;
}
