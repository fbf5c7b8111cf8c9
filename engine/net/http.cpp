/*
 * Runs GET requests with libcurl on a small pool of threads that belongs to the current run. A
 * request's shared state goes from Http::get into the queue, a worker makes the transfer, and a
 * closure posted to the main-thread queue stores the response and calls back. Cancelling a request
 * and ending the run both set atomic flags that the progress callback polls during a transfer. The
 * mutex guards the queue and the idle count, while responses and callbacks are handled on the main
 * thread.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"

namespace engine {

// Shared by the handles, the queue and the posted answer, so dropping every handle does not stop
// the request. The request and plainLoopback are set before submit and only read by the worker;
// cancelled is the one field written while a worker may read it.
struct HttpRequestHandle::State {
    HttpRequest request;
    Http::Callback callback;
    bool plainLoopback = false;
    std::atomic<bool> cancelled{false};
    // Main thread only.
    bool done = false;
    HttpResponse response;
};

namespace {

using State = HttpRequestHandle::State;

// Enough for the game's few downloads; more requests wait in the queue.
constexpr std::size_t kMaxWorkers = 4;

void initCurlOnce() {
    // libcurl's global setup belongs to the process, not to a run, and must come before its other
    // calls.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const State* state;
    const std::atomic<bool>* stopping;
    std::string body;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    // The data has no terminating zero, so its length is passed; returning less than was offered
    // would make libcurl abort the transfer.
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero value makes libcurl abort the transfer, which ends perform early.
    return t->state->cancelled.load() || t->stopping->load() ? 1 : 0;
}

// The scheme and host of a URL, lower-cased by the parser; empty when it does not parse.
std::pair<std::string, std::string> schemeAndHost(const std::string& url) {
    std::pair<std::string, std::string> out;
    CURLU* u = curl_url();
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) out.first = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) out.second = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    return out;
}

HttpResponse perform(const State& state, const std::atomic<bool>& stopping) {
    HttpResponse r;
    const auto [scheme, host] = schemeAndHost(state.request.url);
    const bool plain = scheme == "http" && state.plainLoopback && host == "127.0.0.1";
    // A URL that does not parse has an empty scheme and is refused here as well.
    if (scheme != "https" && !plain) {
        r.error = "only https requests are allowed: " + state.request.url;
        return r;
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start a transfer";
        return r;
    }
    Transfer transfer{&state, &stopping, {}};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : state.request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, state.request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
    // Redirects may lead only to https, even when the first request was allowed plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A proxy must never carry a loopback request off the machine.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    // Keeps libcurl from using signals for timeouts, which does not suit several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // Seconds become milliseconds, 30 giving 30000; a negative value is raised to 0, which libcurl
    // takes as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.0f, state.request.timeoutSeconds) * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    // Status and body are kept on failure too, so a 404 still delivers its page.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(transfer.body);
    if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.success = true;
    }
    // libcurl does not copy the header list, so it has to last until the transfer is over.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

// The workers of one run. Ending the run aborts running transfers and joins the threads before
// the main-thread queue goes, so no answer reaches a dead engine.
class HttpWorkers {
public:
    HttpWorkers() : mainThread_(Engine::current().mainThread()) {}
    ~HttpWorkers() {
        {
            // The lock matters although the flag is atomic: without it a worker could test the
            // flag, miss the notification and then sleep for good, and join would hang.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void submit(std::shared_ptr<State> state) {
        // Counted before a worker can see the request, so the count cannot fall below zero.
        ++*outstanding_;
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(state));
        // Threads start on demand, when none is idle; a new one waits for the mutex until this
        // call returns.
        if (idle_ == 0 && threads_.size() < kMaxWorkers) threads_.emplace_back([this] { work(); });
        wake_.notify_one();
    }

    bool plainLoopback = false;
    int outstanding() const { return *outstanding_; }

private:
    void work() {
        for (;;) {
            std::shared_ptr<State> state;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                --idle_;
                if (stopping_) return;
                state = std::move(queue_.front());
                queue_.pop_front();
            }
            HttpResponse response;
            // A request cancelled in the queue skips the transfer but is still posted, so that the
            // count comes down.
            if (!state->cancelled) response = perform(*state, stopping_);
            if (stopping_) return;
            // The closure shares ownership of the state and the counter and does not capture the
            // pool.
            mainThread_.post([state, counter = outstanding_, response = std::move(response)]() mutable {
                --*counter;
                if (state->cancelled) return;
                state->response = std::move(response);
                state->done = true;
                // The response and done are set first, so the callback sees a finished handle;
                // moving it out frees its captures after the call.
                if (auto callback = std::move(state->callback)) callback(state->response);
            });
        }
    }

    MainThreadQueue& mainThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<State>> queue_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<std::atomic<int>> outstanding_ = std::make_shared<std::atomic<int>>(0);
};

HttpWorkers& workers() { return Engine::current().perRun<HttpWorkers>(); }

}  // namespace

bool HttpRequestHandle::done() const { return state_ && state_->done; }

const HttpResponse& HttpRequestHandle::response() const {
    static const HttpResponse none;
    return state_ ? state_->response : none;
}

void HttpRequestHandle::cancel() {
    if (state_) {
        state_->cancelled = true;
        state_->callback = nullptr;
    }
}

HttpRequestHandle Http::get(HttpRequest request, Callback onDone) {
    initCurlOnce();
    auto state = std::make_shared<State>();
    state->request = std::move(request);
    state->callback = std::move(onDone);
    auto& w = workers();
    // Copied on the main thread, so workers never read the pool's flag and later changes leave
    // this request alone.
    state->plainLoopback = w.plainLoopback;
    w.submit(state);
    return HttpRequestHandle(state);
}

void Http::allowPlainHttpToLoopback(bool allow) { workers().plainLoopback = allow; }

// A cancelled request still counts until its posted closure runs.
int Http::pendingCount() { return workers().outstanding(); }

}  // namespace engine
