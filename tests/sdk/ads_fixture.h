#pragma once
// The SDK started over the ad-network stand-in with every ad unit id set, a wall clock set at the
// first open, and frames that first let every service report reach the main thread.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "sdk_fixture.h"

namespace ads_test {

using engine::services::AdFormat;
using engine::services::AdNetwork;

// The wall clock at the start of each run.
constexpr std::int64_t kRunStart = 1'750'000'000;

class AdsTest : public sdk_test::SdkTest {
protected:
    AdsTest() {
        writeVeltoConfig({{"appToken", "vapp"},
                          {"adjustAppToken", "attribtoken1"},
                          {"admobBanner", "unit-banner"},
                          {"admobBannerCollapsible", "unit-collapsible"},
                          {"admobInterstitial", "unit-interstitial"},
                          {"admobRewarded", "unit-rewarded"},
                          {"admobAppOpen", "unit-appopen"},
                          {"admobNative", "unit-native"}});
        engine::services::setJournalsEnabled(false);
    }

    AdNetwork& ads() { return AdNetwork::instance(); }

    // Scripted outcomes: the stand-in's defaults with one thing changed.
    static AdNetwork::ShowOutcome closesAfter(float seconds) {
        AdNetwork::ShowOutcome o;
        o.closeDelay = seconds;
        return o;
    }
    static AdNetwork::ShowOutcome failsToShow() {
        AdNetwork::ShowOutcome o;
        o.fail = true;
        return o;
    }
    static AdNetwork::ShowOutcome withoutReward(bool impression, float closeDelay) {
        AdNetwork::ShowOutcome o;
        o.impression = impression;
        o.earnReward = false;
        o.closeDelay = closeDelay;
        return o;
    }
    static AdNetwork::ShowOutcome paying(engine::services::AdValue value) {
        AdNetwork::ShowOutcome o;
        o.paid = std::move(value);
        return o;
    }
    static AdNetwork::LoadOutcome loadResult(bool success, float delay = 0) {
        AdNetwork::LoadOutcome o;
        o.success = success;
        o.delay = delay;
        return o;
    }
    AdNetwork::FormatScript& script(AdFormat format) { return ads().script().format(format); }

    // Starts the SDK as if the app was first opened that many seconds before this run began.
    void startSdk(std::int64_t secondsSinceFirstOpen = 0) {
        engine::Prefs::setString("pref_time_first_open", std::to_string(kRunStart - secondsSinceFirstOpen));
        engine::Clock::set(std::chrono::system_clock::time_point(std::chrono::seconds(kRunStart)));
        Velto::VeltoSdk::RuntimeInit();
        tick();
    }

    // Remote ad timings, as a fetched remote record would carry them.
    void setRemote(const std::string& adsConfigJson, const std::string& blockAds = "") {
        auto config = std::make_shared<Velto::RemoteConfig>();
        config->adsConfigStr = adsConfigJson;
        config->blockAdsStr = blockAds;
        config->DecodeData();
        Velto::RemoteConfig::SetConfig(config);
    }

    // Lets every report of the services reach the main thread and run there.
    void settleAll() {
        for (int i = 0; i < 1000; ++i) {
            ads().waitIdle();
            settle();
            ads().waitIdle();
            if (engine_->mainThread().empty()) return;
        }
        ADD_FAILURE() << "the ad network did not settle";
    }
    void tick(float dt = 1.0f / 60.0f) {
        settleAll();
        engine_->step(dt);
        settleAll();
    }
    // Steps frames until that much unscaled time has passed since now.
    void runFor(float s, float dt = 1.0f / 60.0f) {
        float until = engine::Time::unscaledTime() + s;
        while (engine::Time::unscaledTime() < until - 1e-4f) tick(dt);
    }
    // Steps until the condition holds, at most that long; answers whether it did.
    template <class F>
    bool runUntil(F condition, float atMost, float dt = 1.0f / 60.0f) {
        float until = engine::Time::unscaledTime() + atMost;
        while (!condition()) {
            if (engine::Time::unscaledTime() >= until) return false;
            tick(dt);
        }
        return true;
    }
    float now() const { return engine::Time::realtimeSinceStartup(); }

    // Requests of one format made to the network so far (loads, or banner loads by view kind).
    int loads(AdFormat format) {
        int n = 0;
        const std::string name(engine::services::adFormatName(format));
        for (const auto& c : ads().record().calls()) {
            if (c.name == "load" && c.args["format"] == name) ++n;
            if (c.name == "bannerLoad") {
                bool collapsible = c.args["request"]["extras"].contains("collapsible");
                if ((format == AdFormat::Banner && !collapsible) || (format == AdFormat::CollapsibleBanner && collapsible))
                    ++n;
            }
        }
        return n;
    }
    int shows(AdFormat format) {
        int n = 0;
        for (const auto& c : ads().record().named("show")) n += c.args["format"] == engine::services::adFormatName(format);
        return n;
    }
    std::vector<std::string> analyticsNames() {
        std::vector<std::string> names;
        for (const auto& e : engine::services::Analytics::instance().events()) names.push_back(e.name);
        return names;
    }
    // The ad-log requests as "TYPE/STATE/placement".
    std::vector<std::string> adLogs() {
        std::vector<std::string> out;
        for (const auto& t : server_.targetsWith("/log_ads")) {
            auto field = [&t](const std::string& name) {
                auto at = t.find(name + "=");
                if (at == std::string::npos) return std::string();
                at += name.size() + 1;
                return t.substr(at, t.find('&', at) - at);
            };
            out.push_back(field("type") + "/" + field("state") + "/" + field("placement"));
        }
        return out;
    }

    const std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace ads_test
