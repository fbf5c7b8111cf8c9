/*
 * Checks how costume prices reach the stored costume data from a CSV text, from a table built into
 * the component and from a download. A local HTTP server plays the price sheet, and the fixture
 * announces remote versions and steps frames, waiting for real socket answers around each one. The
 * version stored on the device links the parts: a table is taken only if its version is newer, and
 * the number is recorded only once the table was read to its end. Tests therefore add the table,
 * step once so the built-in version settles, and only then announce a remote one.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSVCostumeConfig.h"
#include "engine/net/http.h"
#include "scenes/costume_templates.h"
#include "support/engine_fixture.h"

using namespace Game;
using PriceType = CostumePrice::Type;
using Config = RemoteCSVCostumeConfig::Config;

namespace {

// The price sheet on 127.0.0.1: answers every GET with the current status and body.
class SheetServer {
public:
    SheetServer() {
        server_.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's threads while the test thread changes the answer
            // and reads the log, so the mutex guards status_, body_ and requests_.
            std::lock_guard lock(mutex_);
            // The target includes the query string, which the address checks need.
            requests_.push_back({req.target, req.get_header_value("Content-Type")});
            res.status = status_;
            res.set_content(body_, "text/csv");
        });
        // Binding comes before the thread starts, so the port is known to url() at once; the
        // constructor then waits until the server is running, so no request can come too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~SheetServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Holds for all later requests until it is called again. Status and body change under one
    // lock, so no request sees a mix of old and new.
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    struct Request {
        std::string target;
        std::string contentType;
    };
    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on recording.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int count() const { return static_cast<int>(requests().size()); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    int status_ = 200;
    std::string body_;
};

// Opens the protected steps for the reading cases.
class PriceTableProbe : public RemoteCSVCostumeConfig {
public:
    using RemoteCSVCostumeConfig::ParseCSV;
    using RemoteCSVCostumeConfig::SaveRemoteData;
};

class PriceTableTest : public testing_support::EngineTest {
protected:
    PriceTableTest() {
        engine::Http::allowPlainHttpToLoopback(true);
        engine::Log::setEcho(false);
    }

    // A restart of the process; the loopback switch is off in each new run.
    void restart() {
        EngineTest::restart();
        // Comes after the base restart, which would otherwise turn the switch off again.
        engine::Http::allowPlainHttpToLoopback(true);
    }

    // The component as a scene would carry it, with a built-in table of one price.
    RemoteCSVCostumeConfig* addTable(int versionDefault, std::optional<std::vector<Config>> configs = std::vector<Config>{
                                                             {"builtin_a", {PriceType::Coin, 7}, {}}}) {
        auto* go = engine::GameObject::create("PriceTable");
        auto* table = go->addComponent<RemoteCSVCostumeConfig>();
        // The fields are filled before the first step(), since that is when the component compares
        // versions and applies its built-in table.
        table->_versionDefault = versionDefault;
        table->_urlDefault = server_.url("/default");
        table->_configs = std::move(configs);
        return table;
    }
    // The remote configuration arrives with a price table version and address.
    void remote(int version, std::optional<std::string> url) {
        auto config = std::make_shared<Velto::RemoteConfig>();
        config->costumePriceConfigVersion = version;
        config->costumePriceConfigURL = std::move(url);
        // The configuration is set before the event is raised, so listeners that read it find the
        // new version and address.
        Velto::RemoteConfig::SetConfig(config);
        Velto::FirebaseManager::eventRemoteConfigLoaded().raise();
    }

    // Delivers every answer on the main thread before the frame goes on, so what a frame sees does
    // not hang on the socket's timing (a real socket answers in real time: this waits, boundedly).
    void settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions are needed: an answer may still be on the socket, or it may have arrived
        // and be waiting in the main thread's queue. Running the queue may also start new work,
        // hence the loop.
        while (!engine().mainThread().empty() || engine::Http::pendingCount() > 0) {
            engine().mainThread().runAll();
            if (std::chrono::steady_clock::now() > deadline) {
                // Marks the test as failed but returns, so a hanging request cannot block the
                // whole run.
                ADD_FAILURE() << "requests did not settle";
                return;
            }
            std::this_thread::yield();
        }
    }
    void frame() {
        // The first settle delivers answers to earlier requests before the step, the second those
        // to requests the step itself has sent.
        settle();
        step();
        settle();
    }
    void framesFor(float s) {
        // Measured in unscaled time, so the loop also ends with a time scale of 0. The small
        // tolerance in the condition keeps rounding in the summed frame times from adding an extra
        // frame.
        const float until = engine::Time::unscaledTime() + s;
        while (engine::Time::unscaledTime() < until - 1e-4f) frame();
    }

    // Lives through restart() inside a test, so its request count keeps growing across restarts.
    SheetServer server_;
};

// ---- reading the table ----

struct ReadCase {
    const char* name;
    std::string csv;
    std::optional<std::vector<Config>> configs;
};

TEST_F(PriceTableTest, ReadsGroupsOfNineCells) {
    // A group is skin, type, price, five stats and a blank cell. In "a,2,+8,-1, 2 ,0,0,0," the
    // type number 2 is Gem, the price 8 and the stats -1, 2, 0, 0, 0. An empty skin cell skips
    // just its own group, but an unreadable cell ends the whole reading: groups before it are
    // kept, and later rows are dropped even if they are well formed.
    const ReadCase cases[] = {
        {"two groups in a row",
         "a,Coin,10,0,0,0,0,0,,b,Gem,5,0,0,0,0,0,",
         std::vector<Config>{{"a", {PriceType::Coin, 10}, {}}, {"b", {PriceType::Gem, 5}, {}}}},
        {"the example row",
         "shirt_red,Coin,30,1,2,3,4,5,,dress_blue,Reward,0,5,4,3,2,1,",
         std::vector<Config>{{"shirt_red", {PriceType::Coin, 30}, {1, 2, 3, 4, 5}},
                             {"dress_blue", {PriceType::Reward, 0}, {5, 4, 3, 2, 1}}}},
        {"an empty skin cell skips its group only",
         "a,Coin,10,0,0,0,0,0,,,Gem,5,0,0,0,0,0,,c,Free,0,1,1,1,1,1,",
         std::vector<Config>{{"a", {PriceType::Coin, 10}, {}}, {"c", {PriceType::Free, 0}, {1, 1, 1, 1, 1}}}},
        {"every row end and empty rows",
         "a,Coin,1,0,0,0,0,0,\r\nb,Coin,2,0,0,0,0,0,\rc,Coin,3,0,0,0,0,0,\n\n\r\nd,Coin,4,0,0,0,0,0,\n",
         std::vector<Config>{{"a", {PriceType::Coin, 1}, {}},
                             {"b", {PriceType::Coin, 2}, {}},
                             {"c", {PriceType::Coin, 3}, {}},
                             {"d", {PriceType::Coin, 4}, {}}}},
        {"a row may end after the last stat",
         "a,Reward,0,1,2,3,4,5",
         std::vector<Config>{{"a", {PriceType::Reward, 0}, {1, 2, 3, 4, 5}}}},
        {"type numbers, signs and blanks",
         "a,2,+8,-1, 2 ,0,0,0,,b,0,0,0,0,0,0,0,",
         std::vector<Config>{{"a", {PriceType::Gem, 8}, {-1, 2, 0, 0, 0}}, {"b", {PriceType::Free, 0}, {}}}},
        {"padding of empty groups", "a,Coin,10,0,0,0,0,0,,,,,,", std::vector<Config>{{"a", {PriceType::Coin, 10}, {}}}},
        {"an empty table", "\r\n\r\n", std::vector<Config>{}},
        {"a price cell holding a word stops there",
         "a,Coin,10,0,0,0,0,0,,b,Coin,ten,0,0,0,0,0,\nc,Coin,1,0,0,0,0,0,",
         std::vector<Config>{{"a", {PriceType::Coin, 10}, {}}}},
        {"a header row", "skin,type,price,elegant,comfortable,active,luxury,sexy,\na,Coin,10,0,0,0,0,0,", std::vector<Config>{}},
        {"type names are case-sensitive", "a,coin,10,0,0,0,0,0,", std::vector<Config>{}},
        {"a type number that is no member", "a,7,10,0,0,0,0,0,", std::vector<Config>{}},
        {"a group cut short", "a,Coin,10,0,0,0,0,0,,b,Coin,5,0", std::vector<Config>{{"a", {PriceType::Coin, 10}, {}}}},
        {"a fraction", "a,Coin,1.5,0,0,0,0,0,", std::vector<Config>{}},
    };
    for (const auto& c : cases) {
        // A new probe for each case, so no case sees what another has parsed.
        auto* probe = engine::GameObject::create("probe")->addComponent<PriceTableProbe>();
        probe->ParseCSV(c.csv);
        // Compares optionals, so a text without usable groups must leave an empty list, which is
        // not the same as no list.
        EXPECT_EQ(probe->_configs, c.configs) << c.name;
    }
}

TEST_F(PriceTableTest, AppliesPricesWithoutTouchingOwnership) {
    DataCostume::Get("owned").setPrice({PriceType::Coin, 5});
    DataCostume::Get("owned").Unlock();
    DataCostume::Get("kept").setPrice({PriceType::Coin, 9});
    auto* probe = engine::GameObject::create("probe")->addComponent<PriceTableProbe>();
    // "owned" goes from Coin 5 to Reward 0 while unlocked, "fresh" was never priced before, and
    // "kept" is absent from the text.
    probe->ParseCSV("owned,Reward,0,0,0,0,0,0,,fresh,Coin,40,1,1,1,1,1,");
    ASSERT_TRUE(probe->SaveRemoteData());
    // Applying uses the parsed list up, which is why the second call at the end returns false.
    EXPECT_FALSE(probe->_configs);
    EXPECT_TRUE(DataCostume::Get("owned").isUnlocked());
    EXPECT_EQ(DataCostume::GetPrice("owned"), CostumePrice(PriceType::Reward, 0));
    EXPECT_EQ(DataCostume::GetPrice("fresh"), CostumePrice(PriceType::Coin, 40));
    EXPECT_FALSE(DataCostume::Get("fresh").isUnlocked());
    // Stats are not stored; a costume left out keeps its price.
    EXPECT_EQ(DataCostume::Get("fresh").stats(), CostumeStats());
    EXPECT_EQ(DataCostume::GetPrice("kept"), CostumePrice(PriceType::Coin, 9));
    // Nothing left to apply.
    EXPECT_FALSE(probe->SaveRemoteData());
}

TEST_F(PriceTableTest, AppliedPricesAreSavedAtOnce) {
    auto* probe = engine::GameObject::create("probe")->addComponent<PriceTableProbe>();
    probe->ParseCSV("a,Coin,12,0,0,0,0,0,");
    ASSERT_TRUE(probe->SaveRemoteData());
    // No pause comes before this restart, unlike in the built-in table test, so the price has to
    // be saved by SaveRemoteData itself.
    restart();
    EXPECT_EQ(DataCostume::GetPrice("a"), CostumePrice(PriceType::Coin, 12));
}

// ---- the built-in table ----

TEST_F(PriceTableTest, TheBuiltInTableIsAppliedOncePerVersion) {
    auto* table = addTable(1);
    // A fresh device holds version -1, so even a built-in table of version 0 counts as newer.
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
    step();
    EXPECT_EQ(DataCostume::versionLocal().value(), 1);
    EXPECT_EQ(DataCostume::GetPrice("builtin_a"), CostumePrice(PriceType::Coin, 7));
    EXPECT_FALSE(table->_configs);
    engine().pause(true);

    restart();
    // The 99 is a marker: if version 1 were applied a second time, the price would fall back to 7.
    DataCostume::Get("builtin_a").setPrice({PriceType::Coin, 99});
    addTable(1);
    step();
    EXPECT_EQ(DataCostume::GetPrice("builtin_a"), CostumePrice(PriceType::Coin, 99));
    EXPECT_EQ(server_.count(), 0);
}

TEST_F(PriceTableTest, AMissingBuiltInTableLeavesTheVersionAlone) {
    // Version 2 is newer than -1, but with no table to apply it must not be recorded, or the
    // device would claim prices it never got.
    addTable(2, std::nullopt);
    step();
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
}

TEST_F(PriceTableTest, TheShippedTableAppliesAtStart) {
    auto* table = scenes::addCostumePriceTable(*engine::GameObject::create("PriceTable"));
    ASSERT_TRUE(table->_configs);
    ASSERT_FALSE(table->_configs->empty());
    // Copied before the step, because applying the table clears _configs and a reference into it
    // would dangle.
    const Config first = table->_configs->front();
    step();
    EXPECT_EQ(DataCostume::versionLocal().value(), table->_versionDefault);
    EXPECT_EQ(DataCostume::GetPrice(first.skin), first.price);
    EXPECT_TRUE(DataCostume::Get("shirt_basic").isUnlocked());
}

// ---- downloads ----

TEST_F(PriceTableTest, ANewerRemoteTableIsDownloadedAndItsVersionRecorded) {
    // Stored and built-in version are both 2, so the built-in table is left alone and only the
    // announced version 3 is newer.
    DataCostume::versionLocal().setValue(2);
    server_.answer(200, "a,Coin,10,0,0,0,0,0,,b,Gem,5,0,0,0,0,0,");
    addTable(2);
    step();
    remote(3, server_.url("/sheet"));
    // Each frame settles, steps and settles again, so two of them leave room for the request to be
    // sent and its answer to be delivered and applied.
    frame();
    frame();
    ASSERT_EQ(server_.count(), 1);
    // The component appends "/export?format=csv" to the address it was given.
    EXPECT_EQ(server_.requests()[0].target, "/sheet/export?format=csv");
    EXPECT_EQ(server_.requests()[0].contentType, "application/json");
    EXPECT_EQ(DataCostume::versionLocal().value(), 3);
    EXPECT_EQ(DataCostume::GetPrice("a"), CostumePrice(PriceType::Coin, 10));
    EXPECT_EQ(DataCostume::GetPrice("b"), CostumePrice(PriceType::Gem, 5));
    // The same version again downloads nothing.
    remote(3, server_.url("/sheet"));
    framesFor(1);
    EXPECT_EQ(server_.count(), 1);
}

TEST_F(PriceTableTest, NothingIsDownloadedWhenTheBuiltInTableIsAsNew) {
    DataCostume::versionLocal().setValue(2);
    addTable(3);
    step();
    EXPECT_EQ(DataCostume::versionLocal().value(), 3);
    // The step before has raised the stored version from 2 to 3, so an announced 3 is no longer
    // newer.
    remote(3, server_.url("/sheet"));
    framesFor(1);
    EXPECT_EQ(server_.count(), 0);
    // Nor when the device already has a newer table than the built-in one.
    restart();
    // Here the stored 5 beats both the built-in 1 and the remote 4.
    DataCostume::versionLocal().setValue(5);
    addTable(1);
    step();
    remote(4, server_.url("/sheet"));
    framesFor(1);
    EXPECT_EQ(server_.count(), 0);
}

TEST_F(PriceTableTest, AnEmptyRemoteAddressUsesTheDefaultOne) {
    server_.answer(200, "a,Coin,10,0,0,0,0,0,");
    // Version 0 is above the initial -1, so the step records 0 and the announced 1 is newer.
    addTable(0);
    step();
    remote(1, std::string());
    frame();
    frame();
    ASSERT_EQ(server_.count(), 1);
    EXPECT_EQ(server_.requests()[0].target, "/default/export?format=csv");
    EXPECT_EQ(DataCostume::versionLocal().value(), 1);
}

TEST_F(PriceTableTest, ATableCutShortIsAppliedButItsVersionNotRecorded) {
    DataCostume::Get("a").setPrice({PriceType::Coin, 3});
    DataCostume::Get("b").setPrice({PriceType::Coin, 4});
    server_.answer(200, "a,Coin,10,0,0,0,0,0,,b,Coin,ten,0,0,0,0,0,");
    addTable(0);
    step();
    // Opened before the announcement, so that it catches the warning logged while the download is
    // read.
    engine::Log::Capture log;
    remote(4, server_.url("/sheet"));
    frame();
    frame();
    EXPECT_EQ(server_.count(), 1);
    // Counted from 1, the first group fills cells 1 to 9, so cell 10 is the "b" that opens the
    // broken group; the word "ten" itself stands in cell 12.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "row 1 cell 10"), 1);
    EXPECT_EQ(DataCostume::GetPrice("a"), CostumePrice(PriceType::Coin, 10));
    EXPECT_EQ(DataCostume::GetPrice("b"), CostumePrice(PriceType::Coin, 4));
    // Staying at 0 is what lets version 4 be fetched again further down; recording it now would
    // shut out the mended table.
    EXPECT_EQ(DataCostume::versionLocal().value(), 0);
    // The prices read are saved at once all the same.
    restart();
    EXPECT_EQ(DataCostume::GetPrice("a"), CostumePrice(PriceType::Coin, 10));
    addTable(0);
    step();
    // A mended table of the same version is taken at the next announcement.
    server_.answer(200, "a,Coin,10,0,0,0,0,0,,b,Coin,11,0,0,0,0,0,");
    remote(4, server_.url("/sheet"));
    frame();
    frame();
    EXPECT_EQ(DataCostume::GetPrice("b"), CostumePrice(PriceType::Coin, 11));
    EXPECT_EQ(DataCostume::versionLocal().value(), 4);
}

TEST_F(PriceTableTest, FailedDownloadsAreRetriedThreeTimesThreeSecondsApart) {
    // Two kinds of failure: a 500 counts as failed even with a readable table in its body, and a
    // 200 counts as failed when its body is empty.
    for (auto [status, body] : {std::pair{500, std::string("a,Coin,1,0,0,0,0,0,")}, std::pair{200, std::string()}}) {
        restart();
        // The server outlives the restart, so each round counts from the number already reached.
        const int before = server_.count();
        server_.answer(status, body);
        addTable(0);
        step();
        remote(1, server_.url("/sheet"));
        frame();
        frame();
        ASSERT_EQ(server_.count() - before, 1) << status;
        // The waits add up to 2.8, 3.2, 5.8, 6.2, 8.8, 9.2 and 19.2 s, just before and after each
        // retry at about 3, 6 and 9 s. The count climbs from 1 to 4, the first request and three
        // retries, and then stays there.
        const std::pair<float, int> expected[] = {{2.8f, 1}, {0.4f, 2}, {2.6f, 2}, {0.4f, 3}, {2.6f, 3}, {0.4f, 4}, {10.0f, 4}};
        for (auto [wait, count] : expected) {
            framesFor(wait);
            EXPECT_EQ(server_.count() - before, count) << status << " at " << engine::Time::unscaledTime();
        }
        EXPECT_EQ(DataCostume::versionLocal().value(), 0);
    }
}

TEST_F(PriceTableTest, RetriesRunOnUnscaledTime) {
    server_.answer(503, "");
    addTable(0);
    step();
    remote(1, server_.url("/sheet"));
    frame();
    frame();
    // Scaled time now stands still, so a retry that waited on it would never be sent.
    engine::Time::setTimeScale(0);
    framesFor(3.2f);
    EXPECT_EQ(server_.count(), 2);
}

TEST_F(PriceTableTest, ARetrySucceedsWhenTheSheetComesBack) {
    server_.answer(500, "");
    addTable(0);
    step();
    remote(2, server_.url("/sheet"));
    frame();
    frame();
    // Changed after the first request has failed, so only the retry at about 3 s gets the good
    // table.
    server_.answer(200, "a,Gem,9,0,0,0,0,0,");
    framesFor(3.2f);
    EXPECT_EQ(server_.count(), 2);
    EXPECT_EQ(DataCostume::versionLocal().value(), 2);
    EXPECT_EQ(DataCostume::GetPrice("a"), CostumePrice(PriceType::Gem, 9));
    // Long enough for the remaining retries, which must not be sent after a success.
    framesFor(10);
    EXPECT_EQ(server_.count(), 2);
}

TEST_F(PriceTableTest, ADestroyedTableStopsRetryingAndListening) {
    server_.answer(500, "");
    auto* table = addTable(0);
    step();
    remote(1, server_.url("/sheet"));
    frame();
    frame();
    // Destroyed while a retry is pending; the 4 s that follow would cover the retry due at 3 s.
    engine::destroy(table->gameObject());
    framesFor(4);
    EXPECT_EQ(server_.count(), 1);
    // A newer version is announced, so the only reason for no request is that nobody listens any
    // more.
    remote(2, server_.url("/sheet"));
    framesFor(1);
    EXPECT_EQ(server_.count(), 1);
}

}  // namespace
