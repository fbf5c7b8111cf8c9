/*
 * Checks how remote settings become the current configuration and how the ad timing rules read it.
 * Text values go through FromValues into a record, DecodeData turns its text fields into the block
 * set and the ad timings, and SetConfig makes it current for the static getters. Most tests follow
 * that path through use(), then set the wall clock or app version where a rule depends on it.
 * Missing or bad values fall back to defaults instead of failing the load.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "support/engine_fixture.h"

using Velto::RemoteConfig;

namespace {

class RemoteConfigTest : public testing_support::EngineTest {
protected:
    static constexpr std::int64_t kFirstOpen = 1'700'000'000;

    // The wall clock that many seconds after the first launch.
    void secondsSinceFirstOpen(std::int64_t s) {
        // Both ends are set together, so the elapsed time the rules see is exactly s, whatever the
        // real clock says.
        Velto::VeltoSdk::timeFirstOpen() = kFirstOpen;
        engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::seconds(kFirstOpen + s)));
    }
    // Decoding has to come before SetConfig, since the getters read the decoded fields and not the
    // text. The record is taken by value, so a test can change its own copy and call this again.
    void use(RemoteConfig config) {
        config.DecodeData();
        RemoteConfig::SetConfig(std::make_shared<RemoteConfig>(std::move(config)));
    }
};

// The block text already names test1, yet IsBlockAds says no, because the set is filled only by
// decoding. The ad timings differ: their defaults exist without it.
TEST_F(RemoteConfigTest, BuiltInDefaultsBeforeAnyFetch) {
    const auto& c = *RemoteConfig::CONFIG();
    EXPECT_EQ(c.upAppVersion, -1);
    EXPECT_FALSE(c.adsConfigStr);
    EXPECT_EQ(c.blockAdsStr, "test1,test2");
    EXPECT_FALSE(c.levelSorter);
    EXPECT_EQ(c.internetCheckMinPlayCount, 1);
    EXPECT_TRUE(c.dressUpTabPopup);
    EXPECT_TRUE(c.dressUpShowInterInGame);
    EXPECT_EQ(c.costumePriceConfigVersion, 0);
    EXPECT_FALSE(c.costumePriceConfigURL);
    // Decoding only runs after a fetch, so the block set starts empty.
    EXPECT_TRUE(c.setBlockAds.empty());
    EXPECT_FALSE(RemoteConfig::IsBlockAds("test1"));
    ASSERT_TRUE(c.adsConfig);
    EXPECT_EQ(c.adsConfig->listTimeBetweenShowInterstitial, (std::vector<float>{40, 22}));
    EXPECT_EQ(c.adsConfig->listTimeStartToShowInterstitial, (std::vector<float>{60, 300}));
}

// Numbers may have blanks around them and be negative, booleans may be written "false" or "False",
// and an unknown name is skipped. blockAdsStr is not in the list and so keeps its default.
TEST_F(RemoteConfigTest, ValuesMapOntoFieldsByName) {
    RemoteConfig c = RemoteConfig::FromValues({{"upAppVersion", "25"},
                                               {"levelSorter", "3,1,2"},
                                               {"dressUpTabPopup", "false"},
                                               {"dressUpShowInterInGame", "False"},
                                               {"costumePriceConfigVersion", " 4 "},
                                               {"costumePriceConfigURL", "https://prices.invalid/sheet.csv"},
                                               {"internetCheckMinPlayCount", "-2"},
                                               {"noSuchField", "ignored"}});
    EXPECT_EQ(c.upAppVersion, 25);
    EXPECT_EQ(c.levelSorter, "3,1,2");
    EXPECT_FALSE(c.dressUpTabPopup);
    EXPECT_FALSE(c.dressUpShowInterInGame);
    EXPECT_EQ(c.costumePriceConfigVersion, 4);
    EXPECT_EQ(c.costumePriceConfigURL, "https://prices.invalid/sheet.csv");
    EXPECT_EQ(c.internetCheckMinPlayCount, -2);
    EXPECT_EQ(c.blockAdsStr, "test1,test2");
}

// One bad value costs only its own field: each logs a single error naming that field, and the
// values after it still apply.
TEST_F(RemoteConfigTest, ValueThatDoesNotConvertKeepsItsDefaultAndTheOthersApply) {
    engine::Log::Capture log;
    RemoteConfig c = RemoteConfig::FromValues(
        {{"upAppVersion", "twenty"}, {"dressUpTabPopup", "yes"}, {"costumePriceConfigVersion", "7"}, {"levelSorter", "1"}});
    EXPECT_EQ(c.upAppVersion, -1);
    EXPECT_TRUE(c.dressUpTabPopup);
    EXPECT_EQ(c.costumePriceConfigVersion, 7);
    EXPECT_EQ(c.levelSorter, "1");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "upAppVersion"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "dressUpTabPopup"), 1);
}

// The text splits into "a", " b", "" and "c", and each part is trimmed before it enters the set.
// The empty part stays, so an empty name counts as blocked. The name asked about is compared as
// given: neither case nor blanks are adjusted.
TEST_F(RemoteConfigTest, BlockListKeepsEmptyPartsAndTrims) {
    RemoteConfig c;
    c.blockAdsStr = "a, b,,c";
    use(c);
    EXPECT_EQ(RemoteConfig::CONFIG()->setBlockAds, (std::set<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(RemoteConfig::IsBlockAds("b"));
    EXPECT_TRUE(RemoteConfig::IsBlockAds(""));
    EXPECT_FALSE(RemoteConfig::IsBlockAds("B"));
    EXPECT_FALSE(RemoteConfig::IsBlockAds(" b"));
}

TEST_F(RemoteConfigTest, DecodedDefaultBlockListAfterAFetchWithoutValue) {
    use(RemoteConfig::FromValues({}));
    EXPECT_EQ(RemoteConfig::CONFIG()->setBlockAds, (std::set<std::string>{"test1", "test2"}));
}

TEST_F(RemoteConfigTest, AdsConfigTextDecodes) {
    RemoteConfig c;
    c.adsConfigStr = R"({"timeStartToShowBanner":12,"timeStartToShowAppOpen":5,"showAppOpenFirst":true,
                         "listTimeBetweenShowInterstitial":[30]})";
    use(c);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowBanner(), 12);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowAppOpen(), 5);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowMREC(), 0);
    EXPECT_TRUE(RemoteConfig::IsShowAppOpenFirst());
    // A list given replaces the default; an absent one keeps it.
    EXPECT_EQ(RemoteConfig::CONFIG()->adsConfig->listTimeBetweenShowInterstitial, (std::vector<float>{30}));
    // The start list was not in the text, so this is the first entry of the default list, 60 and
    // 300.
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowInterstitial(), 60);
}

// The bad texts fail in different ways: no JSON, JSON that is not an object, and a field of the
// wrong type. Each gives the full defaults and exactly one error, while an empty object is valid
// and logs none.
TEST_F(RemoteConfigTest, EmptyOrBadAdsConfigGivesDefaultTimings) {
    for (const char* text : {"{}", "not json", "[1,2]", R"({"timeStartToShowBanner":"soon"})"}) {
        // A new capture for each text, so errors of earlier rounds are not counted again.
        engine::Log::Capture log;
        RemoteConfig c;
        c.adsConfigStr = text;
        use(c);
        const auto& ads = *RemoteConfig::CONFIG()->adsConfig;
        EXPECT_EQ(ads.timeStartToShowBanner, 0) << text;
        EXPECT_EQ(ads.listTimeStartToShowInterstitial, (std::vector<float>{60, 300})) << text;
        EXPECT_EQ(log.count(engine::LogLevel::Error), std::string(text) == "{}" ? 0 : 1) << text;
    }
}

TEST_F(RemoteConfigTest, InterstitialStartDelayIsTheFirstThreshold) {
    RemoteConfig c;
    c.adsConfigStr = R"({"listTimeStartToShowInterstitial":[90,400]})";
    use(c);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowInterstitial(), 90);
    c.adsConfigStr = R"({"listTimeStartToShowInterstitial":[]})";
    use(c);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowInterstitial(), 60);
    RemoteConfig none;
    // This record has no timings at all and is set without decoding, which checks that each getter
    // copes with a null adsConfig: 60 for the interstitial, 0 and false for the others.
    none.adsConfig.reset();
    RemoteConfig::SetConfig(std::make_shared<RemoteConfig>(none));
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowInterstitial(), 60);
    EXPECT_EQ(RemoteConfig::GetTimeStartToShowBanner(), 0);
    EXPECT_FALSE(RemoteConfig::IsShowAppOpenFirst());
}

// elapsed is in seconds since the first launch; spacing is the expected gap between interstitials.
struct SpacingCase {
    const char* adsConfig;
    std::int64_t elapsed;
    float spacing;
};

// The parameter interface is added to the existing fixture so that these tests can use its clock
// and configuration helpers.
class InterstitialSpacingTest : public RemoteConfigTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(InterstitialSpacingTest, SpacingByStage) {
    RemoteConfig c;
    if (*GetParam().adsConfig) c.adsConfigStr = GetParam().adsConfig;
    use(c);
    secondsSinceFirstOpen(GetParam().elapsed);
    EXPECT_EQ(RemoteConfig::GetTimeBetweenShowInterstitial(), GetParam().spacing);
}

// The stage is the last start threshold strictly passed, and its place picks the spacing. With the
// defaults 60, 300 and 40, 22, a time of 60 passes none and gives 60, 61 gives 40, 300 still gives
// 40 and 301 gives 22. When the spacing list is shorter, its last entry serves the later stages:
// 31 passes three thresholds but gives 5. Time 10 against a first threshold of 10 gives 60, so the
// fallback is a constant and not the threshold. An empty list on either side gives 60 too.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialSpacingTest,
    ::testing::Values(SpacingCase{"", 0, 60}, SpacingCase{"", 60, 60}, SpacingCase{"", 61, 40},
                      SpacingCase{"", 300, 40}, SpacingCase{"", 301, 22}, SpacingCase{"", 100000, 22},
                      SpacingCase{R"({"listTimeStartToShowInterstitial":[10,20,30],"listTimeBetweenShowInterstitial":[5]})", 11, 5},
                      SpacingCase{R"({"listTimeStartToShowInterstitial":[10,20,30],"listTimeBetweenShowInterstitial":[5]})", 31, 5},
                      SpacingCase{R"({"listTimeStartToShowInterstitial":[10,20,30],"listTimeBetweenShowInterstitial":[5]})", 10, 60},
                      SpacingCase{R"({"listTimeBetweenShowInterstitial":[]})", 500, 60},
                      SpacingCase{R"({"listTimeStartToShowInterstitial":[]})", 500, 60}));

struct UpVersionCase {
    int upAppVersion;
    const char* version;
    bool up;
};

class UpAppVersionTest : public RemoteConfigTest, public ::testing::WithParamInterface<UpVersionCase> {};

TEST_P(UpAppVersionTest, TurnsAdsOffFromThatVersionOn) {
    engine::Application::setVersion(GetParam().version);
    RemoteConfig c;
    c.upAppVersion = GetParam().upAppVersion;
    use(c);
    EXPECT_EQ(RemoteConfig::IsUpAppVersion(), GetParam().up);
}

// Zero and negative settings switch the rule off even for version 99. Otherwise the comparison
// includes the version itself: with 25, version 24 is below and 25 is already up.
INSTANTIATE_TEST_SUITE_P(Table, UpAppVersionTest,
                         ::testing::Values(UpVersionCase{0, "1.99", false}, UpVersionCase{-1, "1.99", false},
                                           UpVersionCase{25, "1.24", false}, UpVersionCase{25, "1.25", true},
                                           UpVersionCase{25, "1.26", true}));

// A load swaps the shared pointer and never writes into the record in place, so code that still
// holds the old one keeps reading consistent values.
TEST_F(RemoteConfigTest, EachLoadReplacesTheWholeRecord) {
    auto old = RemoteConfig::CONFIG();
    use(RemoteConfig::FromValues({{"upAppVersion", "9"}}));
    EXPECT_EQ(old->upAppVersion, -1);
    EXPECT_EQ(RemoteConfig::CONFIG()->upAppVersion, 9);
}

// The order of the keys is part of the expected text, and unset optional fields appear as null.
// The decoded fields, setBlockAds and adsConfig, are left out.
TEST_F(RemoteConfigTest, CompactJsonOfTheRemoteKeys) {
    EXPECT_EQ(RemoteConfig().ToJson(),
              R"({"upAppVersion":-1,"adsConfigStr":null,"blockAdsStr":"test1,test2","levelSorter":null,)"
              R"("internetCheckMinPlayCount":1,"dressUpTabPopup":true,"dressUpShowInterInGame":true,)"
              R"("costumePriceConfigVersion":0,"costumePriceConfigURL":null})");
}

}  // namespace

namespace {

// The first value is a continuation byte with no start, the second a start byte with nothing after
// it. By default nlohmann::json throws when it dumps such bytes, so FromValues has to put U+FFFD
// (EF BF BD) in their place before the record is used.
TEST_F(RemoteConfigTest, InvalidUtf8InARemoteValueIsReplacedBeforeTheDump) {
    auto config = RemoteConfig::FromValues({{"blockAdsStr", "\xAC"}, {"levelSorter", "ok\xC3"}});
    EXPECT_EQ(config.blockAdsStr, "\xEF\xBF\xBD");
    EXPECT_EQ(config.levelSorter, "ok\xEF\xBF\xBD");
    std::string text;
    ASSERT_NO_THROW(text = config.ToJson());
    EXPECT_EQ(nlohmann::json::parse(text)["blockAdsStr"], "\xEF\xBF\xBD");
}

}  // namespace
