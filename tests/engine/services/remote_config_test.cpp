/*
 * Exercises remote configuration from defaults, through a fetch, to typed reading of the values. A
 * fetch takes its values from the scripted map when one is set and otherwise from
 * remote_config.json in the data folder, and its result arrives on the service's thread once the
 * scripted delay has passed. Values fetched take precedence over defaults, and a failed fetch
 * leaves the defaults in force. The parameterised tests cover the conversion of single values from
 * text.
 */
#include "engine/services/remote_config.h"

#include "engine/store/file.h"
#include "services_fixture.h"

using namespace engine;
using namespace engine::services;
using services_test::ServicesTest;

namespace {

class RemoteConfigTest : public ServicesTest {
protected:
    RemoteConfigService& rc = RemoteConfigService::instance();

    // Runs one fetch to its end and returns the result. It suits fetches without a scripted delay,
    // as it passes just one frame. The callback writes to a local variable by reference, so
    // waitIdle() must finish before the function returns.
    FetchResult fetchNow() {
        FetchResult got;
        rc.fetchAndActivate([&](const FetchResult& r) { got = r; });
        step();
        rc.waitIdle();
        return got;
    }
};

}  // namespace

TEST_F(RemoteConfigTest, SettingsDefaultsAndFetchCompleteOnTheServiceThread) {
    rc.script().published = std::map<std::string, std::string>{{"upAppVersion", "25"}, {"levelSorter", "3,1,2"}};
    rc.script().fetchDelay = 1.0f;
    ThreadProbe settings, defaults, fetched;
    FetchResult result;
    rc.setConfigSettings({10000, 1000}, [&] { settings.hit(); });
    rc.setDefaults({{"upAppVersion", "-1"}, {"blockAdsStr", "test1,test2"}}, [&] { defaults.hit(); });
    rc.fetchAndActivate([&](const FetchResult& r) {
        result = r;
        fetched.hit();
    });
    // No frame has passed yet: the settings and defaults reports need only the worker, while the
    // fetch is still held back by its one second delay. Until it completes, the default "-1" is
    // what readers see.
    rc.waitIdle();
    EXPECT_TRUE(settings.offMain());
    EXPECT_TRUE(defaults.offMain());
    EXPECT_EQ(fetched.calls, 0);
    EXPECT_EQ(rc.value("upAppVersion").asString(), "-1");
    EXPECT_EQ(rc.value("upAppVersion").source(), ValueSource::Default);

    seconds(1.0f, 0.1f);
    rc.waitIdle();
    EXPECT_TRUE(fetched.offMain());
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(result.activated);
    // The fetched "25" now hides the default "-1". A key that was only given a default keeps it,
    // and an unknown key reads as empty text with the source Static.
    EXPECT_EQ(rc.value("upAppVersion").asLong(), 25);
    EXPECT_EQ(rc.value("upAppVersion").source(), ValueSource::Remote);
    EXPECT_EQ(rc.value("blockAdsStr").asString(), "test1,test2");
    EXPECT_EQ(rc.value("missing").asString(), "");
    EXPECT_EQ(rc.value("missing").source(), ValueSource::Static);
    // The keys of defaults and fetched values are joined, with upAppVersion listed once, and come
    // in alphabetical order.
    EXPECT_EQ(rc.keys(), (std::vector<std::string>{"blockAdsStr", "levelSorter", "upAppVersion"}));
    EXPECT_EQ(rc.settings().fetchTimeoutMs, 10000u);
    EXPECT_EQ(rc.settings().minimumFetchIntervalMs, 1000u);
    EXPECT_EQ(rc.record().named("setDefaults").at(0).args["defaults"]["upAppVersion"], "-1");
}

TEST_F(RemoteConfigTest, ScriptedFailureKeepsTheDefaults) {
    rc.setDefaults({{"levelSorter", "1,2"}}, {});
    rc.script().published = std::map<std::string, std::string>{{"levelSorter", "2,1"}};
    // The published value differs from the default, so reading "1,2" afterwards proves that the
    // failed fetch applied nothing.
    rc.script().fetchFails = true;
    const FetchResult r = fetchNow();
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(rc.value("levelSorter").asString(), "1,2");
}

TEST_F(RemoteConfigTest, FetchingTheSameValuesAgainActivatesNothingNew) {
    rc.script().published = std::map<std::string, std::string>{{"a", "1"}};
    EXPECT_TRUE(fetchNow().activated);
    // activated tells whether the fetch changed the values in force, not whether it succeeded, so
    // an identical second fetch reports false.
    EXPECT_FALSE(fetchNow().activated);
}

TEST_F(RemoteConfigTest, NormalRunReadsTheJsonFileInTheDataFolder) {
    // With no published map in the script, the fetch reads this file. Its JSON values become text:
    // the number 7 reads as "7", and a string holding JSON comes out with its escapes resolved.
    ASSERT_TRUE(store::writeAtomic(dataPath() / "remote_config.json",
                                   R"({"upAppVersion": 7, "dressUpTabPopup": false, "adsConfigStr": "{\"a\":1}"})"));
    const FetchResult r = fetchNow();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(rc.value("upAppVersion").asString(), "7");
    EXPECT_FALSE(rc.value("dressUpTabPopup").asBool());
    EXPECT_EQ(rc.value("adsConfigStr").asString(), R"({"a":1})");
}

TEST_F(RemoteConfigTest, DamagedJsonFileFailsTheFetch) {
    ASSERT_TRUE(store::writeAtomic(dataPath() / "remote_config.json", "{ not json"));
    const FetchResult r = fetchNow();
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(rc.keys().empty());
}

// One reading attempt: the text, the accessor to use ("long", "double", and anything else for
// bool), and whether it should succeed.
struct Conversion {
    const char* text;
    const char* kind;
    bool ok;
};

class RemoteValueConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(RemoteValueConversion, ReadsOrThrows) {
    const RemoteValue v(GetParam().text, ValueSource::Remote);
    const std::string kind = GetParam().kind;
    auto read = [&] {
        if (kind == "long") (void)v.asLong();
        else if (kind == "double") (void)v.asDouble();
        else (void)v.asBool();
    };
    if (GetParam().ok) EXPECT_NO_THROW(read());
    else EXPECT_THROW(read(), ServiceError);
}

// Conversions must use the whole text: "2.5" as a long throws instead of becoming 2, and empty
// text is no number. Booleans ignore case and accept "1", but not "yes".
INSTANTIATE_TEST_SUITE_P(Texts, RemoteValueConversion,
                         ::testing::Values(Conversion{"25", "long", true}, Conversion{"-1", "long", true},
                                           Conversion{"2.5", "long", false}, Conversion{"", "long", false},
                                           Conversion{"ten", "long", false}, Conversion{"1.5", "double", true},
                                           Conversion{"1,5", "double", false}, Conversion{"true", "bool", true},
                                           Conversion{"FALSE", "bool", true}, Conversion{"1", "bool", true},
                                           Conversion{"yes", "bool", false}));

TEST(RemoteValue, ReadsNumbersInTheInvariantCulture) {
    // The decimal separator is a point whatever the locale, so "1.5" is one and a half.
    EXPECT_DOUBLE_EQ(RemoteValue("1.5", ValueSource::Remote).asDouble(), 1.5);
    EXPECT_EQ(RemoteValue("-12", ValueSource::Remote).asLong(), -12);
    EXPECT_TRUE(RemoteValue("True", ValueSource::Remote).asBool());
}
