#pragma once
// An engine over fresh data and content folders with the SDK's assets, a real event-log server on
// 127.0.0.1, and frames that first let every request and service answer arrive.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/net/http.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "support/engine_fixture.h"

namespace sdk_test {

// What the server answers: an HTTP status and a body.
struct Reply {
    int status = 200;
    std::string body = R"({"status":0})";
};

// The event-log service on 127.0.0.1: records each request target and answers through a script.
class EventLogServer {
public:
    using Script = std::function<Reply(const std::string& target)>;

    EventLogServer() {
        server_.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Script script;
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(req.target);
                script = script_;
            }
            Reply reply = script ? script(req.target) : defaultReply(req.target);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~EventLogServer() {
        server_.stop();
        thread_.join();
    }

    static Reply defaultReply(const std::string& target) {
        if (target.find("/session_start/") != std::string::npos) return {200, R"({"status":0,"sessionId":"s-1"})"};
        return {};
    }

    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string baseUrl() const { return root() + "/log/v1"; }
    void setScript(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Targets that contain the fragment, in arrival order.
    std::vector<std::string> targetsWith(const std::string& fragment) const {
        std::vector<std::string> out;
        for (auto& t : targets())
            if (t.find(fragment) != std::string::npos) out.push_back(t);
        return out;
    }
    int count(const std::string& fragment) const { return static_cast<int>(targetsWith(fragment).size()); }
    void clear() {
        std::lock_guard lock(mutex_);
        targets_.clear();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    Script script_;
};

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        writeVeltoConfig({{"appToken", "vapp"}, {"adjustAppToken", "attribtoken1"}});
        writeLogSettings(server_.baseUrl(), "vtrc");
        start();
    }
    ~SdkTest() override { engine_.reset(); }

    // The SDK's settings asset of this content folder.
    void writeVeltoConfig(const nlohmann::json& j) { writeAsset("VeltoSdk/Velto.VeltoConfig", j); }
    void writeLogSettings(const std::string& baseUrl, const std::string& traceToken) {
        writeAsset("VeltoSdk/VeltoLog", {{"baseUrl", baseUrl}, {"traceToken", traceToken}});
    }
    void writeAsset(const std::string& path, const nlohmann::json& j) {
        auto file = content_.path() / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << j.dump(2);
    }

    // Ends the run and starts another over the same folders, as a restart of the process.
    void restart() {
        engine_.reset();
        start();
    }

    engine::Engine& engine() { return *engine_; }

    // Runs what other threads have handed to the main thread until every request and service
    // job has answered (a real socket answers in real time, so this waits for it, boundedly).
    void settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            engine::services::Analytics::instance().waitIdle();
            engine::services::RemoteConfigService::instance().waitIdle();
            if (engine_->mainThread().empty() && engine::Http::pendingCount() == 0) return;
            engine_->mainThread().runAll();
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "requests did not settle";
                return;
            }
            std::this_thread::yield();
        }
    }
    void frame(float dt = 1.0f / 60.0f) {
        settle();
        engine_->step(dt);
        settle();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Steps frames until that much unscaled time has passed since now.
    void seconds(float s, float dt = 1.0f / 60.0f) {
        float until = engine::Time::unscaledTime() + s;
        while (engine::Time::unscaledTime() < until - 1e-4f) frame(dt);
    }

    EventLogServer server_;
    testing_support::TempDir data_;
    testing_support::TempDir content_;
    std::unique_ptr<engine::Engine> engine_;

private:
    void start() {
        engine::EngineConfig c;
        c.dataPath = data_.path();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
        engine::Http::allowPlainHttpToLoopback(true);
        engine::Application::setVersion("1.25");
        engine::Log::setEcho(false);
    }
};

}  // namespace sdk_test
