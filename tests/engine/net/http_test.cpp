/*
 * Sends requests through the engine's HTTP client to a small server in the same process and checks
 * what comes back. The server answers on threads of its own, while the test thread steps frames
 * until the request's handle reports that it is done, since answers are handed over at a frame.
 * Plain HTTP to loopback has to be switched on before these requests. The last group checks
 * addresses that must be turned down with that switch off or on.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A real HTTP server on 127.0.0.1, started and stopped by each test.
class LocalServer {
public:
    LocalServer() {
        // Echoes a request header, so the body shows both that the header was sent and which
        // request an answer belongs to.
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Player"), "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bigBody, "application/octet-stream");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer until the test ends, well past the client's time-out.
            std::unique_lock lock(mutex_);
            // The predicate covers the case where the flag was set before this wait began, when a
            // notification alone would be missed.
            release_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // The port is bound before the thread starts, so port_ is known to url() without sharing
        // it between threads. The constructor then waits until the server runs, because stop() has
        // no effect on one that is not yet listening and join() would then not return.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // The order matters: a /slow handler may still be waiting, and the listening thread does not
    // finish until its handlers have. Releasing them first lets join() return.
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // The /big handler reads this on a server thread, so it has to be filled before the request is
    // sent.
    std::string bigBody;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards released_, which the destructor sets while handlers may be waiting on it.
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
};

class HttpTest : public EngineTest {
protected:
    // The server member is already running when this body executes, and it is stopped before the
    // EngineTest part is destroyed.
    HttpTest() { Http::allowPlainHttpToLoopback(true); }

    // Steps frames until the request is answered; the transfer itself runs on the wall clock.
    void pumpUntilDone(const HttpRequestHandle& h) {
        // The limit turns a lost answer into a failure instead of a hang. The assertion at the end
        // leaves only this helper, so the calling test still runs its own checks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!h.done() && std::chrono::steady_clock::now() < deadline) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(h.done());
    }

    LocalServer server;
};

}  // namespace

TEST_F(HttpTest, GetWithHeadersAnswersOnTheMainThreadAtAFrame) {
    std::thread::id answeredOn;
    int calls = 0;
    HttpResponse got;
    auto h = Http::get({server.url("/hello"), {{"X-Player", "ana"}}}, [&](const HttpResponse& r) {
        answeredOn = std::this_thread::get_id();
        got = r;
        ++calls;
    });
    // No frame has been stepped since the call, so even a very quick answer must not show yet.
    EXPECT_FALSE(h.done());
    EXPECT_EQ(calls, 0);
    pumpUntilDone(h);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(got.success);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hello ana");
    EXPECT_TRUE(got.error.empty());
    EXPECT_EQ(h.response().body, "hello ana");
    EXPECT_EQ(Http::pendingCount(), 0);
}

TEST_F(HttpTest, NotFoundIsAFailureWithItsStatus) {
    auto h = Http::get({server.url("/missing")});
    pumpUntilDone(h);
    EXPECT_FALSE(h.response().success);
    // The server did answer, so the status is kept although the request counts as failed. A status
    // of 0 in the tests below means that no HTTP answer came.
    EXPECT_EQ(h.response().status, 404);
    EXPECT_NE(h.response().error.find("404"), std::string::npos);
}

TEST_F(HttpTest, TimeOutFailsWithoutAStatus) {
    HttpRequest r{server.url("/slow")};
    // The server holds /slow until its destructor runs, so this limit is what ends the request.
    r.timeoutSeconds = 0.2f;
    auto h = Http::get(r);
    pumpUntilDone(h);
    EXPECT_FALSE(h.response().success);
    EXPECT_EQ(h.response().status, 0);
    EXPECT_FALSE(h.response().error.empty());
}

TEST_F(HttpTest, RefusedConnectionFails) {
    // A port that was free a moment ago and has no listener now.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one, and getsockname() reads back which. The
    // socket is closed without ever listening, so a connection to that port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    auto h = Http::get({"http://127.0.0.1:" + std::to_string(port) + "/hello"});
    pumpUntilDone(h);
    EXPECT_FALSE(h.response().success);
    EXPECT_EQ(h.response().status, 0);
    EXPECT_FALSE(h.response().error.empty());
}

TEST_F(HttpTest, BodyOfSeveralMegabytesArrivesWhole) {
    server.bigBody.resize(6 * 1024 * 1024);
    // The pattern repeats every 26 bytes, which does not fit blocks of a power of two: a 4096-byte
    // block starts 14 letters on from the one before. Swapped neighbouring blocks would therefore
    // change the text even though the size is right.
    for (std::size_t i = 0; i < server.bigBody.size(); ++i) server.bigBody[i] = static_cast<char>('a' + i % 26);
    auto h = Http::get({server.url("/big")});
    pumpUntilDone(h);
    EXPECT_TRUE(h.response().success);
    EXPECT_EQ(h.response().body.size(), server.bigBody.size());
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(h.response().body == server.bigBody);
}

TEST_F(HttpTest, ManyRequestsAtOnceAllAnswer) {
    std::vector<HttpRequestHandle> handles;
    // The requests are started before any frame is stepped. Waiting for one handle moves the
    // others along too, and the number in the body shows an answer given to the wrong handle.
    for (int i = 0; i < 10; ++i) handles.push_back(Http::get({server.url("/hello"), {{"X-Player", std::to_string(i)}}}));
    for (int i = 0; i < 10; ++i) {
        pumpUntilDone(handles[i]);
        EXPECT_EQ(handles[i].response().body, "hello " + std::to_string(i));
    }
}

TEST_F(HttpTest, RedirectToPlainHttpIsNotFollowed) {
    // The first address is allowed and the redirect leads to a page that exists, so following it
    // would have given a success.
    auto h = Http::get({server.url("/moved")});
    pumpUntilDone(h);
    EXPECT_FALSE(h.response().success);
}

TEST_F(HttpTest, CancelledRequestNeverAnswers) {
    int calls = 0;
    auto h = Http::get({server.url("/hello")}, [&](const HttpResponse&) { ++calls; });
    h.cancel();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A cancelled handle does not become done, so pumpUntilDone() would use up its whole time
    // limit. The count of pending requests shows when the client has let go of it.
    while (Http::pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Http::pendingCount(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.done());
}

TEST_F(HttpTest, EndingTheRunWithARequestInFlightIsSafe) {
    int calls = 0;
    // The answer is held back by the server, so the request is still open when the run ends. The
    // step after restart() gives a leftover callback the chance to run, and it must not.
    Http::get({server.url("/slow")}, [&](const HttpResponse&) { ++calls; });
    step();
    restart();
    step();
    EXPECT_EQ(calls, 0);
}

struct RefusedUrl {
    const char* url;
    // Passed to allowPlainHttpToLoopback() before the request is made.
    bool plainSwitch;
};

class HttpRefusal : public EngineTest, public ::testing::WithParamInterface<RefusedUrl> {};

// None of these leave the machine: each is refused before any connection is made.
TEST_P(HttpRefusal, IsRefusedBeforeConnecting) {
    Http::allowPlainHttpToLoopback(GetParam().plainSwitch);
    auto h = Http::get({GetParam().url});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!h.done() && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(h.done());
    EXPECT_FALSE(h.response().success);
    // The wording tells a refused address from a failed connection, which would also leave success
    // false.
    EXPECT_NE(h.response().error.find("only https"), std::string::npos) << h.response().error;
}

// The first address is loopback with the switch off. The others have it on and must still be
// refused: another host, loopback by name instead of by number, another scheme, and text that is
// no address.
INSTANTIATE_TEST_SUITE_P(Urls, HttpRefusal,
                         ::testing::Values(RefusedUrl{"http://127.0.0.1:9/x", false},
                                           RefusedUrl{"http://example.invalid/x", true},
                                           RefusedUrl{"http://localhost:9/x", true},
                                           RefusedUrl{"ftp://127.0.0.1/x", true},
                                           RefusedUrl{"not a url", true}));
