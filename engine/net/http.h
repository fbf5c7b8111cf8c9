#pragma once
// HTTPS GET requests run on worker threads and answered on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    HttpRequest() = default;
    HttpRequest(std::string url, std::vector<std::pair<std::string, std::string>> headers = {})
        : url(std::move(url)), headers(std::move(headers)) {}

    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole request, connection included; 0 waits without limit.
    float timeoutSeconds = 30;
};

struct HttpResponse {
    // The request completed and the server answered with a 2xx status.
    bool success = false;
    // The HTTP status, 0 when no answer came (refused, timed out, cancelled).
    long status = 0;
    std::string body;
    // Why it failed, empty on success.
    std::string error;
};

// A request in flight; copies share it. Read and cancel on the main thread.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    // True once the answer has been delivered on the main thread (never after a cancel).
    bool done() const;
    // The answer; empty until done.
    const HttpResponse& response() const;
    // Stops the transfer; the callback is not called.
    void cancel();
    explicit operator bool() const { return static_cast<bool>(state_); }

    struct State;

private:
    friend class Http;
    explicit HttpRequestHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Main thread. Starts a GET; the callback runs on the main thread at the start of a later frame.
    // Only https is allowed, with the peer's certificate and host name verified.
    static HttpRequestHandle get(HttpRequest request, Callback onDone = {});
    // Tests only: lets plain http reach 127.0.0.1 (and no other host). Off in each new run.
    static void allowPlainHttpToLoopback(bool allow);
    // Requests running or waiting for a worker.
    static int pendingCount();
};

}  // namespace engine
