#pragma once
// Stand-in for the ad network and its consent form: loads, shows and banner views with outcomes
// scripted by tests, every report made on the network's own thread, everything it is sent
// recorded (ad unit ids masked in the journal).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/services/call_record.h"
#include "engine/services/service_worker.h"

namespace engine::services {

enum class AdFormat { Banner, CollapsibleBanner, Interstitial, Rewarded, AppOpen, Native };
std::string_view adFormatName(AdFormat format);

// Where a banner view is anchored; Bottom is the network's value 1.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    // An anchored adaptive banner for a width in device-independent pixels.
    static AdSize anchoredAdaptive(int width);
    bool operator==(const AdSize&) const = default;
};

struct AdRequest {
    // Network-specific extras, such as "collapsible" = "bottom".
    std::map<std::string, std::string> extras;
};

struct AdError {
    int code = 0;
    std::string message;
};

// A paid event: revenue in millionths of the currency unit.
struct AdValue {
    long long micros = 0;
    std::string currencyCode = "USD";
};

struct AdReward {
    std::string type = "coins";
    int amount = 1;
};

class AdNetwork;

// A loaded interstitial, rewarded, app-open or native ad. Its events come on the network's thread.
class LoadedAd : public std::enable_shared_from_this<LoadedAd> {
public:
    struct Callbacks {
        std::function<void(const AdValue&)> paid;
        std::function<void()> impression;
        std::function<void()> closed;
        std::function<void(const AdError&)> failedToShow;
    };

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Loaded, not yet shown and not destroyed; native ads never show full screen.
    bool canShow() const;
    // Main thread. Replaces the event handlers.
    void setCallbacks(Callbacks callbacks);
    // Main thread. The reward callback runs when a rewarded ad earns its reward.
    void show(std::function<void(const AdReward&)> onReward = {});
    void destroy();
    bool destroyed() const;

    LoadedAd(AdNetwork& network, AdFormat format, std::string adUnitId);

private:
    Callbacks callbacks() const;

    AdNetwork& network_;
    AdFormat format_;
    std::string adUnitId_;
    mutable std::mutex mutex_;
    Callbacks callbacks_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// A banner view; hidden or shown, loaded by requests. Its events come on the network's thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void(const AdValue&)> paid;
    };

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Main thread.
    void setCallbacks(Callbacks callbacks);
    void load(AdRequest request);
    void show();
    void hide();
    void destroy();
    bool visible() const;
    bool destroyed() const;
    bool loaded() const;
    // The last request it was given, with its extras.
    std::optional<AdRequest> lastRequest() const;
    // A banner asked for with the "collapsible" extra.
    bool collapsible() const;

    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

private:
    AdNetwork& network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    mutable std::mutex mutex_;
    Callbacks callbacks_;
    std::optional<AdRequest> request_;
    bool visible_ = true;
    bool destroyed_ = false;
    bool loaded_ = false;
    int loadGeneration_ = 0;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct MediationConsent {
    std::string adapter;
    std::string key;
    std::string value;
};

struct AdapterStatus {
    bool ready = true;
    std::string description;
};

class AdNetwork {
public:
    using LoadCallback = std::function<void(std::shared_ptr<LoadedAd>, std::optional<AdError>)>;

    // The run's network; main thread (hold the reference to use it from another thread).
    static AdNetwork& instance();
    AdNetwork();
    ~AdNetwork();

    // Start-up; done gets the adapters' states on the network's thread.
    void initialize(std::function<void(const std::map<std::string, AdapterStatus>&)> done);
    bool initialized() const;
    // The network's main-thread executor: runs the action at the start of a later frame.
    void executeOnMainThread(std::function<void()> action);

    // Interstitial, rewarded, app-open or native; the answer comes on the network's thread.
    void load(AdFormat format, std::string adUnitId, AdRequest request, LoadCallback done);
    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);
    // Every view made this run, destroyed ones included, oldest first.
    std::vector<std::shared_ptr<BannerView>> bannerViews() const;

    // Consent. The answers come on the network's thread; done gets nothing on success.
    void requestConsentInfoUpdate(ConsentRequestParameters parameters, std::function<void(std::optional<AdError>)> done);
    void loadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> done);
    bool canRequestAds() const;
    // Main thread: the consent flags handed to a mediation adapter.
    void setMediationConsent(std::string adapter, std::string key, std::string value);
    std::vector<MediationConsent> mediationConsent() const;

    const CallRecord& record() const { return record_; }
    CallRecord& record() { return record_; }

    // Outcomes, taken in order from the queues and then from the defaults. Delays are unscaled
    // engine seconds before the network reports.
    struct LoadOutcome {
        bool success = true;
        AdError error{3, "No fill."};
        float delay = 0;
        // Banners report this paid event right after loading.
        std::optional<AdValue> paid;
    };
    struct ShowOutcome {
        bool fail = false;
        AdError error{1, "The ad failed to show."};
        bool impression = true;
        std::optional<AdValue> paid = AdValue{};
        bool earnReward = true;
        AdReward reward;
        // Seconds between the impression and the viewer closing the ad.
        float closeDelay = 0;
    };
    struct FormatScript {
        std::deque<LoadOutcome> loads;
        std::deque<ShowOutcome> shows;
        LoadOutcome defaultLoad;
        ShowOutcome defaultShow;
    };
    struct ConsentScript {
        std::optional<AdError> updateError;
        bool formRequired = true;
        std::optional<AdError> formError;
        bool canRequestAds = true;
        float updateDelay = 0;
        float formDelay = 0;
    };
    struct Script {
        std::map<std::string, AdapterStatus> adapters{{"network", {true, "Ready"}}};
        float initializeDelay = 0;
        ConsentScript consent;
        FormatScript& format(AdFormat f) { return formats[f]; }
        std::map<AdFormat, FormatScript> formats;
    };
    // Main thread.
    Script& script() { return script_; }
    void waitIdle() { worker_.waitIdle(); }
    ServiceWorker& worker() { return worker_; }

private:
    friend class LoadedAd;
    friend class BannerView;
    LoadOutcome nextLoad(AdFormat format);
    ShowOutcome nextShow(AdFormat format);

    Script script_;
    CallRecord record_;
    MainThreadQueue& mainThread_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool canRequestAds_ = false;
    std::vector<MediationConsent> mediation_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    ServiceWorker worker_;
};

}  // namespace engine::services
