/*
 * Checks that clearing the content cache removes nested files but keeps the cache folder itself
 * and its neighbours in the data folder.
 */
#include "engine/resources/content_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

using ContentCacheTest = testing_support::EngineTest;

void touch(const fs::path& file) {
    // An ofstream does not create missing folders, so they have to exist before the file is
    // opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST_F(ContentCacheTest, ClearEmptiesTheFolderAndLeavesTheRestOfTheDataFolder) {
    const fs::path cache = engine::ContentCache::folder();
    EXPECT_EQ(cache, dataPath() / "ContentCache");
    EXPECT_TRUE(fs::is_directory(cache));
    touch(cache / "bundle.bin");
    touch(cache / "textures" / "room" / "a.png");
    touch(dataPath() / "SaveFile.json");

    EXPECT_TRUE(engine::ContentCache::clear());
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_TRUE(fs::exists(dataPath() / "SaveFile.json"));
    // Clearing a cache that is already empty also counts as success.
    EXPECT_TRUE(engine::ContentCache::clear());
}

}  // namespace
