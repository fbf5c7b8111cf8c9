/*
 * Plays out ad loading, showing and consent from a script, and notes requests and results in
 * record_. A request takes its scripted outcome at once, on the caller's thread, so outcomes
 * follow the order of calls; the result is then reported by a task posted to worker_, mostly after
 * a scripted delay. Ads and banner views work through their network's script, record and worker,
 * so the network must outlive their use. Shared flags and callbacks are guarded by each object's
 * mutex_, which is released before user callbacks run, so these may call back into the same
 * object.
 */
#include "engine/services/ad_network.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace engine::services {

namespace {

nlohmann::json toJson(const AdRequest& r) { return {{"extras", r.extras}}; }
// The JSON library reads a list of string-led pairs as an object, here with three members.
nlohmann::json toJson(const AdSize& s) { return {{"width", s.width}, {"height", s.height}, {"adaptive", s.adaptive}}; }
nlohmann::json toJson(const AdValue& v) { return {{"micros", v.micros}, {"currencyCode", v.currencyCode}}; }

// The next scripted outcome, else the default.
template <class T>
T takeNext(std::deque<T>& queue, const T& fallback) {
    // With one failure queued, the first call returns that failure and later calls the fallback,
    // which is copied and never used up.
    if (queue.empty()) return fallback;
    T o = std::move(queue.front());
    queue.pop_front();
    return o;
}

}  // namespace

std::string_view adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::CollapsibleBanner: return "collapsible_banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Native: return "native";
    }
    // Reached only by a value outside the cases above, such as one cast from an integer.
    return "unknown";
}

// The limit is inclusive: 727 gives a height of 50, 728 gives 90. The width is kept as passed,
// without a range check.
AdSize AdSize::anchoredAdaptive(int width) {
    // Phones get the standard 50-pixel strip, tablets the 90-pixel one.
    return AdSize{width, width >= 728 ? 90 : 50, true};
}

// ---- loaded ads ----

LoadedAd::LoadedAd(AdNetwork& network, AdFormat format, std::string adUnitId)
    : network_(network), format_(format), adUnitId_(std::move(adUnitId)) {}

// The answer can be out of date by the time show() is called, so show() makes the same test again
// under its own lock.
bool LoadedAd::canShow() const {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_ && format_ != AdFormat::Native;
}

void LoadedAd::setCallbacks(Callbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

LoadedAd::Callbacks LoadedAd::callbacks() const {
    std::lock_guard lock(mutex_);
    return callbacks_;
}

// Needs an ad owned by a shared_ptr, because of shared_from_this. A show that goes through reports
// impression, paid, reward and closed in that order, each of the first three only if the outcome
// has it; a failed one reports failedToShow and nothing more.
void LoadedAd::show(std::function<void(const AdReward&)> onReward) {
    network_.record_.add("show", {{"format", adFormatName(format_)}, {"adUnitId", adUnitId_}});
    bool refused = false;
    {
        std::lock_guard lock(mutex_);
        // Testing and setting under one lock lets only one of two simultaneous calls through. The
        // ad is spent from here on, even if the scripted outcome turns out to be a failure.
        refused = shown_ || destroyed_ || format_ == AdFormat::Native;
        shown_ = true;
    }
    AdNetwork::ShowOutcome outcome;
    if (refused) {
        outcome.fail = true;
        outcome.error = {4, "The ad has already been shown or was destroyed."};
    } else {
        // Drawn only for a show that goes ahead, so a refused one leaves the scripted queue
        // untouched.
        outcome = network_.nextShow(format_);
    }
    auto& worker = network_.worker_;
    // Capturing self keeps the ad alive until the task has run, even if the caller drops its last
    // pointer straight after show().
    worker.post([this, self = shared_from_this(), &worker, outcome, onReward = std::move(onReward)] {
        // Read when the task runs, not when show() was called, so callbacks set in between still
        // count.
        const Callbacks cb = callbacks();
        if (outcome.fail) {
            network_.record_.add("failedToShow", {{"format", adFormatName(format_)}, {"code", outcome.error.code}});
            if (cb.failedToShow) cb.failedToShow(outcome.error);
            return;
        }
        if (outcome.impression) {
            network_.record_.add("impression", {{"format", adFormatName(format_)}});
            if (cb.impression) cb.impression();
        }
        if (outcome.paid) {
            network_.record_.add("paid", {{"format", adFormatName(format_)}, {"value", toJson(*outcome.paid)}});
            if (cb.paid) cb.paid(*outcome.paid);
        }
        if (format_ == AdFormat::Rewarded && outcome.earnReward) {
            network_.record_.add("reward", {{"type", outcome.reward.type}, {"amount", outcome.reward.amount}});
            if (onReward) onReward(outcome.reward);
        }
        // A separate task, so that closeDelay passes after the reward without blocking the worker.
        // It holds self again for that time and reads the callbacks anew.
        worker.post([this, self] {
            network_.record_.add("closed", {{"format", adFormatName(format_)}});
            if (auto closed = callbacks().closed) closed();
        }, outcome.closeDelay);
    });
}

// Only bars later shows; a show already posted still reports to its end, and the object lives as
// long as someone holds it.
void LoadedAd::destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

bool LoadedAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

// ---- banners ----

BannerView::BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(network), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::setCallbacks(Callbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

void BannerView::load(AdRequest request) {
    network_.record_.add("bannerLoad", {{"adUnitId", adUnitId_}, {"request", toJson(request)}});
    // The presence of the key decides, whatever its value. This has to come before request is
    // moved into request_ below.
    const AdFormat format = request.extras.count("collapsible") ? AdFormat::CollapsibleBanner : AdFormat::Banner;
    int generation = 0;
    {
        std::lock_guard lock(mutex_);
        // The call is already recorded, but a destroyed view takes no scripted outcome and reports
        // nothing.
        if (destroyed_) return;
        request_ = std::move(request);
        loaded_ = false;
        // Numbers this request: after two quick loads the first task holds 1 while loadGeneration_
        // is 2, so it returns silently, though its scripted outcome has been used up.
        generation = ++loadGeneration_;
    }
    const AdNetwork::LoadOutcome outcome = network_.nextLoad(format);
    network_.worker_.post([this, self = shared_from_this(), outcome, generation, format] {
        Callbacks cb;
        {
            std::lock_guard lock(mutex_);
            // A destroyed view, or one asked again since, reports nothing for this request.
            if (destroyed_ || generation != loadGeneration_) return;
            loaded_ = outcome.success;
            cb = callbacks_;
        }
        if (!outcome.success) {
            network_.record_.add("bannerLoadFailed", {{"format", adFormatName(format)}, {"code", outcome.error.code}});
            if (cb.loadFailed) cb.loadFailed(outcome.error);
            return;
        }
        network_.record_.add("bannerLoaded", {{"format", adFormatName(format)}});
        if (cb.loaded) cb.loaded();
        if (outcome.paid) {
            network_.record_.add("paid", {{"format", adFormatName(format)}, {"value", toJson(*outcome.paid)}});
            if (cb.paid) cb.paid(*outcome.paid);
        }
    }, outcome.delay);
}

void BannerView::show() {
    network_.record_.add("bannerShow", {{"adUnitId", adUnitId_}});
    std::lock_guard lock(mutex_);
    // Does not depend on loaded_, so a view can be made visible before its ad arrives; a destroyed
    // one stays hidden.
    if (!destroyed_) visible_ = true;
}

void BannerView::hide() {
    network_.record_.add("bannerHide", {{"adUnitId", adUnitId_}});
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void BannerView::destroy() {
    network_.record_.add("bannerDestroy", {{"adUnitId", adUnitId_}});
    std::lock_guard lock(mutex_);
    // Also silences a load still waiting in the worker. request_ is kept, so lastRequest() and
    // collapsible() go on answering.
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
}

bool BannerView::visible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

bool BannerView::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

std::optional<AdRequest> BannerView::lastRequest() const {
    std::lock_guard lock(mutex_);
    return request_;
}

bool BannerView::collapsible() const {
    std::lock_guard lock(mutex_);
    // False until the first load() has stored a request.
    return request_ && request_->extras.count("collapsible");
}

// ---- the network ----

AdNetwork::AdNetwork() : record_("ads", {"adUnitId"}), mainThread_(Engine::current().mainThread()) {}

// Stops the thread before the ads and views it reports for go.
AdNetwork::~AdNetwork() { worker_.stop(); }

void AdNetwork::initialize(std::function<void(const std::map<std::string, AdapterStatus>&)> done) {
    record_.add("initialize");
    // The adapters are copied now, so changing the script during the delay does not affect this
    // call.
    worker_.post([this, adapters = script_.adapters, done = std::move(done)] {
        {
            // The flag is set before done runs, so the callback already sees initialized() as
            // true.
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        record_.add("initialized", {{"adapters", adapters.size()}});
        if (done) done(adapters);
    }, script_.initializeDelay);
}

bool AdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// Load, show and consent callbacks run on the worker, so this is their way to hand work to the
// main thread.
void AdNetwork::executeOnMainThread(std::function<void()> action) { mainThread_.post(std::move(action)); }

void AdNetwork::load(AdFormat format, std::string adUnitId, AdRequest request, LoadCallback done) {
    // Thrown before anything is recorded or drawn from the script, so a rejected call leaves no
    // trace.
    if (format == AdFormat::Banner || format == AdFormat::CollapsibleBanner)
        throw std::invalid_argument("banners load through their views");
    record_.add("load", {{"format", adFormatName(format)}, {"adUnitId", adUnitId}, {"request", toJson(request)}});
    const LoadOutcome outcome = nextLoad(format);
    worker_.post([this, format, outcome, adUnitId = std::move(adUnitId), done = std::move(done)] {
        if (!outcome.success) {
            record_.add("loadFailed", {{"format", adFormatName(format)}, {"code", outcome.error.code}});
            if (done) done(nullptr, outcome.error);
            return;
        }
        record_.add("loaded", {{"format", adFormatName(format)}});
        // The ad is made only when someone is there to receive it. On success the error is empty;
        // on failure the ad is null.
        if (done) done(std::make_shared<LoadedAd>(*this, format, adUnitId), std::nullopt);
    }, outcome.delay);
}

std::shared_ptr<BannerView> AdNetwork::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
    record_.add("createBanner", {{"adUnitId", adUnitId}, {"size", toJson(size)}, {"position", static_cast<int>(position)}});
    auto view = std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
    std::lock_guard lock(mutex_);
    // The network shares ownership, so a view outlives the caller's pointer; destroying a view
    // does not take it off this list.
    banners_.push_back(view);
    return view;
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::bannerViews() const {
    // The caller gets a copy of the list and can walk it without the lock, but the views in it are
    // the shared ones.
    std::lock_guard lock(mutex_);
    return banners_;
}

void AdNetwork::requestConsentInfoUpdate(ConsentRequestParameters parameters, std::function<void(std::optional<AdError>)> done) {
    record_.add("requestConsentInfoUpdate", {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}});
    const ConsentScript c = script_.consent;
    worker_.post([this, c, done = std::move(done)] {
        // An error leaves canRequestAds_ as it was. So does a required form: the choice then waits
        // for loadAndShowConsentFormIfRequired().
        if (!c.updateError) {
            std::lock_guard lock(mutex_);
            // Without a form to show, the stored choice decides at once.
            if (!c.formRequired) canRequestAds_ = c.canRequestAds;
        }
        record_.add("consentInfoUpdated", {{"error", c.updateError ? c.updateError->message : ""}});
        if (done) done(c.updateError);
    }, c.updateDelay);
}

void AdNetwork::loadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> done) {
    record_.add("loadAndShowConsentFormIfRequired");
    const ConsentScript c = script_.consent;
    worker_.post([this, c, done = std::move(done)] {
        // Applies the scripted choice whether or not a form was required; formRequired only
        // affects what is recorded as shown.
        if (!c.formError) {
            std::lock_guard lock(mutex_);
            canRequestAds_ = c.canRequestAds;
        }
        record_.add("consentForm", {{"shown", c.formRequired && !c.formError},
                                    {"error", c.formError ? c.formError->message : ""},
                                    {"canRequestAds", c.canRequestAds}});
        if (done) done(c.formError);
    }, c.formDelay);
}

bool AdNetwork::canRequestAds() const {
    std::lock_guard lock(mutex_);
    return canRequestAds_;
}

void AdNetwork::setMediationConsent(std::string adapter, std::string key, std::string value) {
    record_.add("setMediationConsent", {{"adapter", adapter}, {"key", key}, {"value", value}});
    std::lock_guard lock(mutex_);
    // Appends without looking for duplicates, so setting the same key twice keeps both entries in
    // call order. The strings were copied into the record before being moved here.
    mediation_.push_back({std::move(adapter), std::move(key), std::move(value)});
}

std::vector<MediationConsent> AdNetwork::mediationConsent() const {
    std::lock_guard lock(mutex_);
    return mediation_;
}

AdNetwork::LoadOutcome AdNetwork::nextLoad(AdFormat format) {
    // Must be a reference: takeNext() removes the outcome from the script itself, and a copy would
    // return the same one each time.
    FormatScript& s = script_.format(format);
    return takeNext(s.loads, s.defaultLoad);
}

AdNetwork::ShowOutcome AdNetwork::nextShow(AdFormat format) {
    FormatScript& s = script_.format(format);
    return takeNext(s.shows, s.defaultShow);
}

}  // namespace engine::services
