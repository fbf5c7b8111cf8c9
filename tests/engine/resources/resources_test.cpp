/*
 * Exercises loading JSON and text assets by their path under the Resources folder, without
 * extension. The first group reads the sample files under _test and pins down naming, caching,
 * refusal of unsuitable paths and the order of folder loads. The ChangingContent group moves the
 * engine to a temporary folder and writes files between loads, to show that failed loads are tried
 * again. Log captures tell the silent misses apart from the warnings and errors.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"

namespace {
using engine::Resources;
using engine::LogLevel;
namespace fs = std::filesystem;

// The JSON reader below never sets the inherited name; the tests expect the loader to fill it from
// the last part of the path.
struct SampleConfig : engine::Asset {
    std::string title;
    int count = 0;
    float ratio = 1.0f;
};
// Title and count are required, since at() throws when a key is missing, which makes a file of
// another shape fail to load. A missing ratio keeps its default of 1.
void from_json(const nlohmann::json& j, SampleConfig& c) {
    c.title = j.at("title").get<std::string>();
    c.count = j.at("count").get<int>();
    c.ratio = j.value("ratio", c.ratio);
}

// A plain record that does not derive from Asset.
struct Plain {
    int count = 0;
};
void from_json(const nlohmann::json& j, Plain& p) { p.count = j.at("count").get<int>(); }

using ResourcesTest = testing_support::EngineTest;

TEST_F(ResourcesTest, LoadsAJsonAssetWithItsName) {
    auto config = Resources::load<SampleConfig>("_test/Sample.Config");
    ASSERT_TRUE(config);
    // The dot belongs to the asset's name and does not start an extension.
    EXPECT_EQ(config->name, "Sample.Config");
    EXPECT_EQ(config->title, "Hello");
    EXPECT_EQ(config->count, 3);
    EXPECT_EQ(config->ratio, 0.5f);
    // The same path was just loaded as another type, so the result cached for SampleConfig must
    // not be handed out here.
    auto plain = Resources::load<Plain>("_test/Sample.Config");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->count, 3);
}

// Loads share one object, so a change made through one pointer is seen by later loads. After a
// restart the file is read again and the count is back to 3.
TEST_F(ResourcesTest, IsCachedForTheRunOnly) {
    auto first = Resources::load<SampleConfig>("_test/Sample.Config");
    EXPECT_EQ(Resources::load<SampleConfig>("_test/Sample.Config"), first);
    first->count = 99;  // assets are shared, as the designer object is
    EXPECT_EQ(Resources::load<SampleConfig>("_test/Sample.Config")->count, 99);
    restart();
    EXPECT_EQ(Resources::load<SampleConfig>("_test/Sample.Config")->count, 3);
}

TEST_F(ResourcesTest, MissingBrokenOrMisshapenAssetsAreNull) {
    // Catches what is logged from here on, so the first two misses can be shown to log nothing
    // before the broken files add their warnings.
    engine::Log::Capture log;
    EXPECT_FALSE(Resources::load<SampleConfig>("_test/Nothing"));
    EXPECT_FALSE(Resources::load<SampleConfig>("_test/Order"));  // a folder
    EXPECT_EQ(log.entries().size(), 0u);  // a missing asset is not an error
    EXPECT_FALSE(Resources::load<SampleConfig>("_test/Broken"));
    EXPECT_EQ(log.count(LogLevel::Warning, "_test/Broken.json"), 1);
    EXPECT_FALSE(Resources::load<SampleConfig>("_test/WrongShape"));
    EXPECT_EQ(log.count(LogLevel::Warning, "_test/WrongShape.json"), 1);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
    // The second path would end up inside the folder again, yet it is refused too: a parent step
    // is not allowed anywhere in a path. Backslashes and absolute paths are refused as well.
    const char* paths[] = {"../Resources/_test/Sample.Config", "_test/../_test/Sample.Config", "..",
                           "/etc/passwd", "_test\\Sample.Config", ""};
    for (const char* path : paths) {
        engine::Log::Capture log;
        EXPECT_FALSE(Resources::load<SampleConfig>(path)) << path;
        EXPECT_FALSE(Resources::loadText(path)) << path;
        EXPECT_FALSE(Resources::file(path, ".json")) << path;
        // Each of the three calls above logs its own refusal, and the capture is new for each
        // path, so the count is exactly 3.
        EXPECT_EQ(log.count(LogLevel::Error, "refused"), 3) << path;
    }
    for (const char* folder : {"..", "../content", "_test/..", "/tmp", "_test\\Order"}) {
        engine::Log::Capture log;
        EXPECT_TRUE(Resources::loadAll<SampleConfig>(folder).empty()) << folder;
        EXPECT_TRUE(Resources::loadAllText(folder).empty()) << folder;
        EXPECT_EQ(log.count(LogLevel::Error, "refused"), 2) << folder;
    }
}

// Order is by byte value, so digits come before capitals and capitals before small letters. Paths
// are compared without their extension: with ".json" included, "a-b" would come before "a",
// because '-' sorts below '.'. Files in subfolders are included, and their name is only the last
// part, "c" for "sub/c".
TEST_F(ResourcesTest, LoadAllIsInByteOrderOfThePaths) {
    auto all = Resources::loadAll<SampleConfig>("_test/Order");
    std::vector<std::string> titles;
    for (const auto& a : all) titles.push_back(a->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"10", "9", "A", "a", "a-b", "a_b", "b", "sub/c"}));
    EXPECT_EQ(all.back()->name, "c");
    // The same objects as single loads, and the same with a trailing slash.
    EXPECT_EQ(Resources::load<SampleConfig>("_test/Order/a"), all[3]);
    // Comparing the vectors compares pointers, so this also proves that a folder load reuses the
    // cached objects.
    EXPECT_EQ(Resources::loadAll<SampleConfig>("_test/Order/"), all);
    EXPECT_TRUE(Resources::loadAll<SampleConfig>("_test/None").empty());
}

TEST_F(ResourcesTest, LoadAllSkipsAssetsOfAnotherShape) {
    engine::Log::Capture log;
    auto all = Resources::loadAll<SampleConfig>("_test");
    std::vector<std::string> names;
    for (const auto& a : all) names.push_back(a->name);
    // The files in Order come before Sample.Config because whole paths are sorted, and 'O' is
    // below 'S'. Assets that fail to parse are left out, each with one warning, and the rest still
    // load.
    EXPECT_EQ(names, (std::vector<std::string>{"10", "9", "A", "a", "a-b", "a_b", "b", "c", "Sample.Config"}));
    EXPECT_EQ(log.count(LogLevel::Warning), 3);  // Broken, WrongShape and the stage text
}

TEST_F(ResourcesTest, TextAssetsOfAnyExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"_test/Texts/stage", "stage", "{\"Row\": 2, \"Column\": 3, \"Cells\": [], \"BlockNames\": []}\n"},
        {"_test/Texts/terms", "terms", "Level,Niveau\n"},
        {"_test/Texts/level.table", "level.table", "id;xp\n1;10\n"},
    };
    for (const auto& c : cases) {
        auto text = Resources::loadText(c.path);
        ASSERT_TRUE(text) << c.path;
        EXPECT_EQ(text->name, c.name);
        EXPECT_EQ(text->text, c.text);
        // The bytes hold the same content as the text, including the final newline.
        EXPECT_EQ(std::string(text->bytes.begin(), text->bytes.end()), c.text);
        EXPECT_EQ(Resources::loadText(c.path), text) << "cached";
    }
    // Text is found by its name without extension, so spelling out ".txt" finds nothing.
    EXPECT_FALSE(Resources::loadText("_test/Texts/terms.txt"));
    EXPECT_FALSE(Resources::loadText("_test/Texts/none"));
    EXPECT_FALSE(Resources::loadText("_test/NoFolder/none"));
}

TEST_F(ResourcesTest, LoadAllTextAndListAreInTheSameOrder) {
    std::vector<std::string> names;
    for (const auto& t : Resources::loadAllText("_test/Texts")) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"level.table", "stage", "terms"}));
    // list() keeps only files with the given extension and returns paths relative to Resources
    // with that extension removed, ready to be passed to a load.
    EXPECT_EQ(Resources::list("_test/Texts", ".txt"), (std::vector<std::string>{"_test/Texts/terms"}));
    EXPECT_EQ(Resources::list("_test/Order", "").front(), "_test/Order/10");
    // file() gives a path on disk instead, which can be opened directly.
    auto file = Resources::file("_test/Texts/terms", ".txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(fs::is_regular_file(*file));
}

// Assets that appear while the game runs, in a content folder of the test's own.
class ChangingContent : public testing_support::EngineTest {
protected:
    // The engine is replaced by one that uses the temporary folder. The subfolder is made here
    // because write() opens files without creating folders.
    ChangingContent() {
        engine_.reset();
        auto c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
        fs::create_directories(content_.path() / "Resources" / "ScriptableObjectSingletons");
    }
    void write(const std::string& path, const std::string& text) {
        // Truncating lets a later write replace a file completely. The stream is a temporary, so
        // the file is flushed and closed before the test goes on to load it.
        std::ofstream(content_.path() / "Resources" / path, std::ios::trunc) << text;
    }
    testing_support::TempDir content_;
};

TEST_F(ChangingContent, AMissIsNotCached) {
    const char* path = "ScriptableObjectSingletons/Korbit.CFactory";
    // This miss must not be remembered, or the file written next would stay invisible for the rest
    // of the run.
    EXPECT_FALSE(Resources::load<SampleConfig>(path));
    write("ScriptableObjectSingletons/Korbit.CFactory.json", R"({"title": "late", "count": 1})");
    auto found = Resources::load<SampleConfig>(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->title, "late");
    EXPECT_EQ(found->name, "Korbit.CFactory");
}

// A file that fails to parse is not cached as a failure either, so the mended text is picked up
// without a restart.
TEST_F(ChangingContent, ABrokenAssetIsTriedAgainOnceMended) {
    write("Late.json", "{");
    EXPECT_FALSE(Resources::load<SampleConfig>("Late"));
    write("Late.json", R"({"title": "mended", "count": 2})");
    auto found = Resources::load<SampleConfig>("Late");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->count, 2);
}

TEST_F(ChangingContent, LoadAllOrderDoesNotDependOnCreationOrder) {
    // Names are written in a mixed order so that neither creation order nor its reverse would
    // pass. The capital B has to come out ahead of the small letters.
    for (const char* name : {"z", "b", "y", "a", "c", "B"}) write(std::string(name) + ".json", std::string(R"({"title": ")") + name + R"(", "count": 0})");
    std::vector<std::string> names;
    for (const auto& a : Resources::loadAll<SampleConfig>("")) names.push_back(a->name);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b", "c", "y", "z"}));
}

}  // namespace
