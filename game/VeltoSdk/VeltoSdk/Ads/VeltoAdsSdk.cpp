#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"

#include "engine/core/core.h"

namespace Velto {
namespace {
struct State {
    VeltoAdsSdk::AdsManagerFactory factory;
    std::unique_ptr<IAdsManager> adsManager;
    float lastTimeShowInter = 0;
};
State& state() { return engine::Engine::current().perRun<State>(); }
}  // namespace

void VeltoAdsSdk::InitAds() {
    engine::Log::info("VeltoAdsSdk Init");
    State& s = state();
    s.lastTimeShowInter = 0;
    if (s.factory) s.adsManager = s.factory();
    else engine::Log::warning("VeltoAdsSdk: no ad adapter in this build");
}

void VeltoAdsSdk::SetAdsManagerFactory(AdsManagerFactory factory) { state().factory = std::move(factory); }

IAdsManager* VeltoAdsSdk::s_adsManager() { return state().adsManager.get(); }
float& VeltoAdsSdk::s_lastTimeShowInter() { return state().lastTimeShowInter; }

}  // namespace Velto
