/*
 * Runs the event log against a local scripted server and checks the requests that arrive. Starting
 * the log asks for a session; until one opens, events wait in pendingRequests, and afterwards they
 * are sent directly, joining the queue only when a send fails. Tests shape the server's replies
 * with setScript, move engine time with frame() and seconds(), then compare the received targets
 * with the log's own fields. Replies take effect in a frame, so a test has to turn at least one
 * before it expects a session.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "VeltoSdk/VeltoLog.h"
#include "engine/store/prefs.h"
#include "sdk_fixture.h"

using sdk_test::Reply;

namespace {

class EventLogTest : public sdk_test::SdkTest {
protected:
    // The session request is under way on return but its reply is not yet applied, so a test that
    // logs before its first frame() exercises the queue.
    VeltoLog* startLog() {
        VeltoLog::Init();
        return VeltoLog::Instance();
    }
    std::string prefix() const { return "/log/v1/"; }
    std::string logPath(VeltoLog* log, const std::string& event) const {
        return prefix() + "log/vapp/" + log->clientId + "/" + event;
    }
    // Session requests fail until the given number have been made.
    void failSessionsUntil(int n) {
        // The counter is shared because the script outlives this call, and atomic because the
        // server may answer off the test's thread. It rises only for session requests, so events
        // sent in between don't use up the failures.
        auto made = std::make_shared<std::atomic<int>>(0);
        server_.setScript([made, n](const std::string& target) {
            if (target.find("/session_start/") != std::string::npos && ++*made <= n) return Reply{503, "down"};
            return sdk_test::EventLogServer::defaultReply(target);
        });
    }
};

TEST_F(EventLogTest, CreationMakesAPersistentClientAndAsksForASession) {
    VeltoLog* log = startLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->name(), "VeltoLog");
    EXPECT_EQ(log->gameObject()->sceneId(), engine().scenes().persistentScene().id);
    EXPECT_EQ(log->platform, 4);
    EXPECT_EQ(log->appToken, "vapp");
    EXPECT_EQ(log->appVersion, 25);
    EXPECT_TRUE(VeltoLog::IsValidClientId(log->clientId));
    EXPECT_EQ(engine::Prefs::getString(VeltoLog::CLIENT_ID), log->clientId);
    frame();
    EXPECT_EQ(server_.targets(),
              std::vector<std::string>{prefix() + "session_start/vapp/" + log->clientId + "?version=_i25&platform=_i4"});
    EXPECT_EQ(log->sessionId, "s-1");
}

// restart() stands for a new run of the game: the id has to come from the stored preferences, not
// from memory.
TEST_F(EventLogTest, ClientIdIsKeptAcrossRuns) {
    std::string first = startLog()->clientId;
    restart();
    EXPECT_EQ(startLog()->clientId, first);
}

// The id becomes a path segment of each request, so its shape matters. The second value has the
// right length of 24 and fails on its capitals alone.
TEST_F(EventLogTest, StoredClientIdOfAnotherShapeIsReplaced) {
    for (const char* stored : {"../../admin?x=1&y=2aaaa", "ABCDEFGHIJKLMNOPQRSTUVWX", "short"}) {
        engine::Prefs::setString(VeltoLog::CLIENT_ID, stored);
        VeltoLog* log = startLog();
        EXPECT_NE(log->clientId, stored);
        EXPECT_TRUE(VeltoLog::IsValidClientId(log->clientId));
        EXPECT_EQ(engine::Prefs::getString(VeltoLog::CLIENT_ID), log->clientId);
        engine::destroyImmediate(log->gameObject());
        restart();
    }
}

TEST_F(EventLogTest, EventsWithASessionGoOutAtOnceWithTypedQueries) {
    VeltoLog* log = startLog();
    frame();
    // Drops the session request from the record, so the list below holds the four sends and
    // nothing else.
    server_.clear();
    VeltoLog::Log("log_play", {std::string("countPlay"), 3, std::string("state"), std::string("WIN")});
    VeltoLog::Log("log_evt", {});
    // Covers one value of each kind in a single query: 1 << 40 is 1099511627776 and needs the
    // 64-bit tag _l, while text goes without a tag and is only escaped.
    VeltoLog::Log("log_evt", {std::string("note"), std::string("a b&c"), std::string("f"), std::vector<float>{1.5f, 2.0f},
                              std::string("ok"), true, std::string("big"), std::int64_t{1} << 40, std::string("d"), 0.5});
    VeltoLog::SetProperties({std::string("lvl"), 4});
    frame();
    // Direct sends do not wait for each other, so they may arrive in any order.
    EXPECT_THAT(server_.targets(),
                ::testing::UnorderedElementsAre(
                    logPath(log, "log_play") + "?countPlay=_i3&state=WIN", logPath(log, "log_evt"),
                    logPath(log, "log_evt") + "?note=a%20b%26c&f=_F1.5;2&ok=_bTrue&big=_l1099511627776&d=_d0.5",
                    prefix() + "set/vapp/" + log->clientId + "?lvl=_i4"));
    EXPECT_TRUE(log->pendingRequests.empty());
}

// A slash in the token or event name must become %2F; left as it is, it would split the segment
// and "/../" could lead to another path.
TEST_F(EventLogTest, PathSegmentsAreEscaped) {
    writeVeltoConfig({{"appToken", "a/b c"}, {"adjustAppToken", "t"}});
    restart();
    VeltoLog* log = startLog();
    frame();
    VeltoLog::Log("odd/../name?x", {});
    frame();
    EXPECT_TRUE(server_.targets().front().starts_with(prefix() + "session_start/a%2Fb%20c/" + log->clientId + "?"));
    EXPECT_EQ(server_.targets().back(), prefix() + "log/a%2Fb%20c/" + log->clientId + "/odd%2F..%2Fname%3Fx");
}

// The first session request fails at the start and the next follows 5 s later. At 4.9 s the three
// events are still held; by 5.2 s the session is open and they have gone out in the order logged.
TEST_F(EventLogTest, EventsBeforeTheSessionAreSentInOrderOnceItOpens) {
    failSessionsUntil(1);
    VeltoLog* log = startLog();
    frame();
    for (int i = 1; i <= 3; ++i) VeltoLog::Log("log_play", {std::string("n"), i});
    EXPECT_EQ(log->pendingRequests.size(), 3u);
    // Waiting for a session doesn't count as a try, so a queued event still has all its sends
    // ahead of it.
    EXPECT_EQ(log->pendingRequests.front().retryCount, 0);
    seconds(4.9f);
    EXPECT_EQ(server_.count("/log_play"), 0);
    seconds(0.3f);
    ASSERT_EQ(log->sessionId, "s-1");
    auto sent = server_.targetsWith("/log_play");
    ASSERT_EQ(sent.size(), 3u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sent[i - 1], logPath(log, "log_play") + "?n=_i" + std::to_string(i));
    EXPECT_TRUE(log->pendingRequests.empty());
    EXPECT_FALSE(log->processPending);
}

TEST_F(EventLogTest, QueuedEventsAreInFlightOneAtATime) {
    struct Overlap {
        // now is the number of event requests inside the server, most is its peak, and sessions
        // lets the first session request fail so that the events have to queue.
        std::atomic<int> now{0}, most{0}, sessions{0};
    };
    auto overlap = std::make_shared<Overlap>();
    server_.setScript([overlap](const std::string& target) {
        // The order of the two tests matters: the session counter moves only when the target is a
        // session request.
        if (target.find("/session_start/") != std::string::npos && ++overlap->sessions == 1) return Reply{503, ""};
        if (target.find("/log_play") == std::string::npos) return sdk_test::EventLogServer::defaultReply(target);
        int n = ++overlap->now;
        overlap->most = std::max(overlap->most.load(), n);
        // Holds each answer a moment so that requests sent together would overlap here.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --overlap->now;
        return Reply{};
    });
    startLog();
    frame();
    for (int i = 1; i <= 3; ++i) VeltoLog::Log("log_play", {std::string("n"), i});
    seconds(5.2f);
    EXPECT_EQ(server_.count("/log_play"), 3);
    EXPECT_EQ(overlap->most.load(), 1);
}

// Requests fall at 0, 5, 10, 15 and 20 s. Counting at 4.9 s and then each 5 s looks just before
// the next one is due, so an early or a missed retry both show. The fifth request is the first to
// succeed.
TEST_F(EventLogTest, SessionIsAskedForEveryFiveSecondsWhileTheServiceIsDown) {
    failSessionsUntil(4);
    VeltoLog* log = startLog();
    std::vector<int> counts;
    for (int step = 0; step < 5; ++step) {
        seconds(step == 0 ? 4.9f : 5.0f);
        counts.push_back(server_.count("/session_start/"));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log->sessionId, "s-1");
}

// An HTTP 200 is not enough: the body must parse, carry status 0 and hold a session id. The three
// bad replies use up the requests at 0, 5 and 10 s, so the session opens at 15 s, between the two
// checks.
TEST_F(EventLogTest, RepliesThatAreNotJsonOrNotOkAreRetried) {
    auto made = std::make_shared<std::atomic<int>>(0);
    server_.setScript([made](const std::string& target) {
        int n = ++*made;
        if (n == 1) return Reply{200, "not json"};
        if (n == 2) return Reply{200, R"({"status":7,"message":"busy"})"};
        if (n == 3) return Reply{200, R"({"status":0})"};  // OK without an id opens nothing
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    seconds(14.9f);
    EXPECT_EQ(server_.count("/session_start/"), 3);
    EXPECT_FALSE(log->sessionId);
    seconds(0.3f);
    EXPECT_EQ(log->sessionId, "s-1");
}

// An event's address is fixed when it is logged, not when it is sent. "before" is queued under the
// old base and goes there even though the session has meanwhile opened at the new one; "after"
// uses the new base. The redirect itself is followed at once, without the 5 s wait.
TEST_F(EventLogTest, RedirectMovesTheBaseUrlForLaterRequestsOnly) {
    const std::string moved = server_.root() + "/moved/log/v1";
    server_.setScript([moved](const std::string& target) {
        // Matches only the original path: the moved one starts with /moved, gets the default reply
        // and so ends the chain.
        if (target.starts_with("/log/v1/session_start/")) return Reply{200, R"({"status":1,"baseUrl":")" + moved + R"("})"};
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    VeltoLog::Log("log_evt", {std::string("when"), std::string("before")});
    frame();
    VeltoLog::Log("log_evt", {std::string("when"), std::string("after")});
    frame();
    EXPECT_EQ(log->baseUrl, moved);
    EXPECT_EQ(log->sessionId, "s-1");
    EXPECT_EQ(server_.targets(),
              (std::vector<std::string>{"/log/v1/session_start/vapp/" + log->clientId + "?version=_i25&platform=_i4",
                                        "/moved/log/v1/session_start/vapp/" + log->clientId + "?version=_i25&platform=_i4",
                                        "/log/v1/log/vapp/" + log->clientId + "/log_evt?when=before",
                                        "/moved/log/v1/log/vapp/" + log->clientId + "/log_evt?when=after"}));
}

// A refused redirect counts as a failed session request: the base stays as it was and the next try
// comes after the usual 5 s. The second reply names the same host, which shows that a matching
// host alone doesn't make a plain address acceptable.
TEST_F(EventLogTest, RedirectToAPlainAddressIsNotFollowed) {
    auto made = std::make_shared<std::atomic<int>>(0);
    server_.setScript([made](const std::string& target) {
        // A plain address elsewhere, then a plain address on another port of this host.
        int n = ++*made;
        if (n == 1) return Reply{200, R"({"status":1,"baseUrl":"http://203.0.113.7/log/v1"})"};
        if (n == 2) return Reply{200, R"({"status":1,"baseUrl":"http://127.0.0.1:1/log/v1"})"};
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    const std::string base = log->baseUrl;
    frames(3);
    EXPECT_EQ(log->baseUrl, base);
    EXPECT_FALSE(log->sessionId);
    seconds(5.1f);
    EXPECT_EQ(server_.count("/log/v1/session_start/"), 2);
    EXPECT_EQ(log->baseUrl, base);
    EXPECT_FALSE(log->sessionId);
    seconds(5.0f);
    EXPECT_EQ(server_.count("/log/v1/session_start/"), 3);
    EXPECT_EQ(log->sessionId, "s-1");
}

// The server always redirects to itself, so without a limit the log would ask forever. One attempt
// makes the first request plus MAX_SESSION_REDIRECTS more, then waits; the retry after 5 s starts
// with a full allowance, which doubles the total.
TEST_F(EventLogTest, RedirectsInARowAreBoundedThenWaitForTheRetry) {
    const std::string base = server_.baseUrl();
    server_.setScript([base](const std::string&) { return Reply{200, R"({"status":1,"baseUrl":")" + base + R"("})"}; });
    VeltoLog* log = startLog();
    frames(3);
    EXPECT_EQ(server_.count("/session_start/"), 1 + VeltoLog::MAX_SESSION_REDIRECTS);
    seconds(4.5f);
    EXPECT_EQ(server_.count("/session_start/"), 1 + VeltoLog::MAX_SESSION_REDIRECTS);
    seconds(1.0f);
    EXPECT_EQ(server_.count("/session_start/"), 2 * (1 + VeltoLog::MAX_SESSION_REDIRECTS));
    EXPECT_FALSE(log->sessionId);
}

// Sends happen at 0 s twice, then at 2, 4, 6 and 8 s, which makes six. A reply with HTTP 200 but a
// status other than 0 is retried just like a 500. The last 10 s prove that the event was dropped,
// not merely delayed.
TEST_F(EventLogTest, FailingEventIsSentSixTimesThenDiscarded) {
    server_.setScript([](const std::string& target) {
        if (target.find("/bad") != std::string::npos) return Reply{500, "oops"};
        if (target.find("/notok") != std::string::npos) return Reply{200, R"({"status":2})"};
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    frame();
    // The leading slash makes count() match the path segment; substr(1) takes it off again to get
    // the event's name.
    for (const std::string name : {"/bad", "/notok"}) {
        VeltoLog::Log(name.substr(1), {});
        frame();
        // The direct send and the first retry come at once, the others 2 s apart.
        EXPECT_EQ(server_.count(name), 2) << name;
        seconds(2.1f);
        EXPECT_EQ(server_.count(name), 3) << name;
        seconds(6.0f);
        EXPECT_EQ(server_.count(name), 6) << name;
        EXPECT_TRUE(log->pendingRequests.empty()) << name;
        seconds(10.0f);
        EXPECT_EQ(server_.count(name), 6) << name;
    }
}

// Here the first send waits for the session at 5 s and the rest follow 2 s apart: 5, 7, 9, 11, 13
// and 15 s. So 14.5 s shows five sends and 15.5 s shows six. "good" may leave only after "bad" has
// been given up, which keeps the queue in order.
TEST_F(EventLogTest, FailingQueuedEventGetsSixSendsAndHoldsBackTheOnesBehind) {
    auto sessions = std::make_shared<std::atomic<int>>(0);
    server_.setScript([sessions](const std::string& target) {
        if (target.find("/session_start/") != std::string::npos && ++*sessions == 1) return Reply{503, ""};
        if (target.find("/bad") != std::string::npos) return Reply{500, ""};
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    frame();
    VeltoLog::Log("bad", {});
    VeltoLog::Log("good", {});
    seconds(14.5f);
    EXPECT_EQ(server_.count("/bad"), 5);
    EXPECT_EQ(server_.count("/good"), 0);
    seconds(1.0f);
    EXPECT_EQ(server_.count("/bad"), 6);
    EXPECT_EQ(server_.count("/good"), 1);
    EXPECT_EQ(server_.targets().back(), logPath(log, "good"));
    EXPECT_TRUE(log->pendingRequests.empty());
}

TEST_F(EventLogTest, TraceLinesOnlyUnderTheTraceToken) {
    {
        engine::Log::Capture lines;
        VeltoLog* log = startLog();
        frame();
        VeltoLog::Log("log_evt", {});
        frame();
        // Under an ordinary token no log line at all may hold the client id, whatever its level or
        // wording.
        for (const auto& e : lines.entries()) EXPECT_EQ(e.message.find(log->clientId), std::string::npos) << e.message;
        EXPECT_FALSE(lines.contains("sessionId: "));
    }
    writeVeltoConfig({{"appToken", "vtrc"}, {"adjustAppToken", "t"}});
    restart();
    engine::Log::Capture lines;
    VeltoLog* log = startLog();
    frame();
    EXPECT_TRUE(lines.contains(server_.baseUrl() + "/session_start/vtrc/" + log->clientId));
    EXPECT_TRUE(lines.contains("sessionId: s-1"));
    EXPECT_TRUE(lines.contains(R"({"status":0,"sessionId":"s-1"})"));
}

struct Props {
    int level = 0;
};
// Must stay in the same namespace as Props, because nlohmann::json finds it by argument-dependent
// lookup. at() throws when "level" is absent instead of leaving the 0.
void from_json(const nlohmann::json& j, Props& p) { p.level = j.at("level").get<int>(); }

// Three outcomes: without a session the callback gets status 1 before GetProperties returns; with
// a session but no keys there is neither a request nor a callback; with keys the reply arrives in
// a later frame.
TEST_F(EventLogTest, GetPropertiesNeedsASessionAndKeys) {
    server_.setScript([](const std::string& target) {
        if (target.find("/get/") != std::string::npos) return Reply{200, R"({"status":0,"clientData":{"level":7}})"};
        return sdk_test::EventLogServer::defaultReply(target);
    });
    VeltoLog* log = startLog();
    std::vector<std::optional<Velto::GetPropertiesResponse<Props>>> replies;
    auto done = [&](std::optional<Velto::GetPropertiesResponse<Props>> r) { replies.push_back(std::move(r)); };
    // No session yet: answered at once.
    VeltoLog::GetProperties<Props>(done, {"level"});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]->status, 1);
    EXPECT_EQ(replies[0]->message, "Session null. Call Start first");
    frame();
    server_.clear();
    VeltoLog::GetProperties<Props>(done, {});
    frame();
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_TRUE(server_.targets().empty());
    VeltoLog::GetProperties<Props>(done, {"level", "a b"});
    frame();
    EXPECT_EQ(server_.targets(), std::vector<std::string>{prefix() + "get/vapp/" + log->clientId + "?keys=_Slevel;a%20b"});
    ASSERT_EQ(replies.size(), 2u);
    ASSERT_TRUE(replies[1]);
    EXPECT_EQ(replies[1]->clientData->level, 7);
}

}  // namespace
