/*
 * Checks the static event bus: who hears a post, in what order, and what happens when the list
 * changes, a handler throws or a subscriber dies. Subscribers append to a log that the fixture
 * owns, and the tests compare that log with the expected order of calls. Each build has its own
 * event type and bus, and the lists live for one run of the engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace KorbitSide {
// Each event derives from its own build's IEvent, so the two EventPing types are unrelated
// although their names match.
struct EventPing : Korbit::IEvent {
    int value = 0;
};
}  // namespace KorbitSide
namespace VantelSide {
struct EventPing : Vantel::IEvent {
    int value = 0;
};
}  // namespace VantelSide

namespace {

using KBus = Korbit::StaticBus<KorbitSide::EventPing>;
using VBus = Vantel::StaticBus<VantelSide::EventPing>;

// Lets Listener handlers, which know nothing of the fixture, write to the current test's log. It
// is valid only while a BusTest exists, so no handler may run outside one.
std::vector<std::string>* g_log = nullptr;

// A plain subscriber with named handlers.
struct Listener {
    std::string name;
    void StaticBus_Ping(const KorbitSide::EventPing& e) { g_log->push_back(name + std::to_string(e.value)); }
    void StaticBus_Throw(const KorbitSide::EventPing&) {
        // Logged before the throw, so the log proves that the handler ran.
        g_log->push_back(name + "!");
        throw std::runtime_error("handler failed");
    }
};

class BusTest : public EngineTest {
protected:
    BusTest() { g_log = &log; }
    ~BusTest() override { g_log = nullptr; }
    // The inner braces initialise the IEvent base, which comes first in the aggregate; value
    // follows it.
    void post(int value) { KBus::Post(KorbitSide::EventPing{{}, value}); }
    std::vector<std::string> log;
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(BusTest, PostWithNoSubscribersReturnsAtOnce) {
    EXPECT_NO_THROW(post(1));
    EXPECT_NO_THROW(KBus::Post());
}

TEST_F(BusTest, ListenersRunInSubscriptionOrderWithTheSameEventObject) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    KBus::Subscribe(&b, &Listener::StaticBus_Ping);
    // Takes the event by non-const reference. The 10 it adds is seen by c, which logs 11, and by
    // the poster, but not by a and b, which ran earlier.
    KBus::Subscribe([](KorbitSide::EventPing& e) { e.value += 10; });
    KBus::Subscribe(&c, &Listener::StaticBus_Ping);
    KorbitSide::EventPing e;
    e.value = 1;
    KBus::Post(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c11"}));
    EXPECT_EQ(e.value, 11);
}

TEST_F(BusTest, DuplicatesRunOncePerAdditionAndUnsubscribeTakesOne) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    post(1);
    EXPECT_EQ(log.size(), 2u);
    KBus::Unsubscribe(&a, &Listener::StaticBus_Ping);
    log.clear();
    post(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
    KBus::Unsubscribe(&b, &Listener::StaticBus_Ping);  // not subscribed: nothing changes
    log.clear();
    post(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST_F(BusTest, UnsubscribeRemovesTheLastEqualEntry) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    KBus::Subscribe(&b, &Listener::StaticBus_Ping);
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    // From a, b, a the last a goes, leaving a, b. Removing the first match instead would log b0
    // before a0.
    KBus::Unsubscribe(&a, &Listener::StaticBus_Ping);
    post(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
}

TEST_F(BusTest, ChangesMadeDuringAPostTakeEffectFromTheNextPost) {
    // Declared ahead of the lambda, which captures it by reference. It holds the real token by the
    // time a post runs the handler.
    engine::ListenerToken self = 0;
    self = KBus::Subscribe([&](KorbitSide::EventPing&) {
        log.push_back("self");
        KBus::Unsubscribe(self);
        KBus::Subscribe(&c, &Listener::StaticBus_Ping);  // added now, heard next time
        KBus::Unsubscribe(&b, &Listener::StaticBus_Ping);  // removed now, still heard this time
    });
    KBus::Subscribe(&b, &Listener::StaticBus_Ping);
    // The first post works on the list as it was at the start: self, then b, though b has just
    // been removed. The second sees only c.
    post(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "b1"}));
    log.clear();
    post(2);
    EXPECT_EQ(log, (std::vector<std::string>{"c2"}));
}

TEST_F(BusTest, NestedPostRunsCompletelyBeforeTheOuterGoesOn) {
    KBus::Subscribe([&](KorbitSide::EventPing& e) {
        log.push_back("outer" + std::to_string(e.value));
        // Only the event with value 1 posts again, which ends the recursion. The inner post
        // reaches a with 2 before the outer one reaches a with 1.
        if (e.value == 1) post(2);
    });
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    post(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer2", "a2", "a1"}));
}

TEST_F(BusTest, AThrowingHandlerStopsThePostAndReachesThePoster) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    KBus::Subscribe(&b, &Listener::StaticBus_Throw);
    KBus::Subscribe(&c, &Listener::StaticBus_Ping);
    // c never runs, because the exception leaves Post at b and nothing later in the list is
    // called.
    EXPECT_THROW(post(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b!"}));
    // The list is unchanged.
    log.clear();
    EXPECT_THROW(post(2), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b!"}));
}

TEST_F(BusTest, BuildsKeepSeparateBuses) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    int vantelHeard = 0;
    VBus::Subscribe([&](VantelSide::EventPing&) { ++vantelHeard; });
    // A post on one bus must not reach the other, checked in both directions.
    VBus::Post(VantelSide::EventPing{});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(vantelHeard, 1);
    post(4);
    EXPECT_EQ(vantelHeard, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a4"}));
}

// A scene component that subscribes when enabled and forgets to unsubscribe.
class Forgetful : public Korbit::MonoCached {
public:
    int heard = 0;
    // There is no matching unsubscribe, so the bus itself has to notice that the component is
    // gone.
    void onEnable() override { KBus::Subscribe(this, &Forgetful::StaticBus_Ping); }
    void StaticBus_Ping(const KorbitSide::EventPing&) { ++heard; }
};

TEST_F(BusTest, ADestroyedSubscriberIsSkippedAndDropped) {
    auto* f = GameObject::create("forgetful")->addComponent<Forgetful>();
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    post(1);
    EXPECT_EQ(f->heard, 1);
    destroy(f->gameObject());
    // From here f must not be read. The bus must skip the entry without touching the freed
    // component, while a is still heard.
    step();  // its memory is gone after this frame
    post(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(BusTest, ListsBelongToARun) {
    KBus::Subscribe(&a, &Listener::StaticBus_Ping);
    // The listener a outlives the restart, yet its subscription does not: lists start empty in a
    // new run.
    restart();
    post(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
