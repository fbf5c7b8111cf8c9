/*
 * Checks how the SDK's JSON assets are read. The first two tests change the config file and
 * restart the engine before the first lookup, so that they see their own data; the last one writes
 * nothing and reads the content files as they are.
 */
#include <fstream>

#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "sdk_fixture.h"
#include "support/engine_fixture.h"

using Velto::VeltoConfig;

namespace {

class VeltoConfigTest : public sdk_test::SdkTest {};

TEST_F(VeltoConfigTest, LoadsFromTheSdkFolderUnderTheTypeName) {
    EXPECT_EQ(VeltoConfig::ResourcePath(), "VeltoSdk/Velto.VeltoConfig");
    writeVeltoConfig({{"appToken", "abcd"}, {"freeAds", true}, {"admobRewarded", "unit-r"}, {"maxBannerBottom", "b"}});
    restart();
    auto config = VeltoConfig::CONFIG();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken, "abcd");
    EXPECT_TRUE(config->freeAds);
    EXPECT_EQ(config->admobRewarded, "unit-r");
    EXPECT_EQ(config->maxBannerBottom, "b");
    // Fields the asset leaves out keep their defaults.
    EXPECT_EQ(config->admobBanner, "");
    EXPECT_FALSE(config->maxBannerBottomIos);
    EXPECT_FALSE(config->admobTestAdsOnDevelopmentBuild);
    EXPECT_EQ(VeltoConfig::CONFIG(), config);
}

TEST_F(VeltoConfigTest, MissingAssetIsNullAndTriedAgain) {
    std::filesystem::remove(content_.path() / "Resources/VeltoSdk/Velto.VeltoConfig.json");
    restart();
    EXPECT_FALSE(VeltoConfig::CONFIG());
    // No restart follows this write, so the test passes only if the failed lookup above was not
    // remembered and the next call looks for the file again.
    writeVeltoConfig({{"appToken", "late"}});
    ASSERT_TRUE(VeltoConfig::CONFIG());
    EXPECT_EQ(VeltoConfig::CONFIG()->appToken, "late");
}

// The shipped assets: tokens and the service address are settings, the other network's key is empty.
class ShippedSdkAssetsTest : public testing_support::EngineTest {};

TEST_F(ShippedSdkAssetsTest, CarryTheTokensAndAnHttpsLogAddress) {
    auto config = VeltoConfig::CONFIG();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken.size(), 4u);
    EXPECT_FALSE(config->adjustAppToken.empty());
    EXPECT_TRUE(config->maxSdkKey.empty());
    auto settings = nlohmann::json::parse(
        std::ifstream(engine::Application::contentPath() / "Resources/VeltoSdk/VeltoLog.json"));
    // at() throws when a key is absent, so a missing setting fails the test.
    std::string baseUrl = settings.at("baseUrl");
    std::string traceToken = settings.at("traceToken");
    EXPECT_TRUE(baseUrl.starts_with("https://"));
    EXPECT_TRUE(baseUrl.ends_with("/log/v1"));
    EXPECT_EQ(traceToken.size(), 4u);
    // Both tokens have four characters, so the length checks alone would miss one being copied
    // over the other.
    EXPECT_NE(traceToken, config->appToken);
}

}  // namespace
