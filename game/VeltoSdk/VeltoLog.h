#pragma once
// Client of the publisher's event-log service: opens a session for this device, then sends events
// as GET requests with typed query values, queuing and retrying the ones that fail.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VeltoSdk/VeltoLogMessages.h"
#include "VeltoSdk/VeltoSdk/LogValue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/http.h"

class VeltoLog : public engine::Component {
public:
    static constexpr const char* CLIENT_ID = "VeltoSdk.Log.clientId";
    static constexpr std::string_view CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int CLIENT_ID_LENGTH = 24;
    static constexpr int SESSION_START_RETRY_TIME = 5;
    static constexpr int MAX_LOG_RETRIES = 5;
    static constexpr int LOG_RETRY_TIME = 2;
    // Session redirects followed in a row before the session waits for its next retry.
    static constexpr int MAX_SESSION_REDIRECTS = 3;
    // Where the service's address and the client's trace token are kept.
    static constexpr const char* SETTINGS_PATH = "VeltoSdk/VeltoLog";

    // The client's settings asset.
    struct Settings {
        std::string baseUrl;
        std::string traceToken;
    };

    // An insertion-ordered name to value list.
    using Parameters = std::vector<std::pair<std::string, Velto::LogValue>>;

    static VeltoLog* Instance();
    // Creates the persistent object "VeltoLog" carrying the client.
    static void Init();
    static void Log(const std::string& eventName, const Velto::KeyValues& keyValues);
    static void SetProperties(const Velto::KeyValues& keyValues);
    template <class T>
    static void GetProperties(std::function<void(std::optional<Velto::GetPropertiesResponse<T>>)> done,
                              const std::vector<std::string>& keys);

    void SessionStart();
    void ProcessPending();
    static std::string NewClientId();
    static int GetAppVersion();
    static std::string BuildUrl(const std::string& baseUrl, const std::string& path, const Parameters& parameters);
    static std::string BuildParams(const Parameters& parameters);
    static std::string ConvertValue(const Velto::LogValue& value);
    // The flat name/value list as parameters: a repeated name keeps its place and takes the last value.
    static Parameters ToParameters(const Velto::KeyValues& keyValues);
    // Percent-escapes everything but letters, digits and "-._~".
    static std::string EscapeURL(std::string_view text);
    // A client id as the client makes them: 24 characters of a-z and 0-9.
    static bool IsValidClientId(std::string_view id);

    std::string baseUrl;
    std::string appToken;
    int appVersion = 1;
    int platform = 0;
    std::string clientId;
    std::optional<std::string> sessionId;
    bool autoStart = true;
    bool processPending = false;
    std::deque<Velto::UrlEntry> pendingRequests;

    VeltoLog();
    void awake() override;
    void onDestroy() override;

private:
    using BodyCallback = std::function<void(std::optional<std::string>)>;

    template <class T>
    void Request(const std::string& path, const Parameters& parameters, std::function<void(std::optional<T>)> done) {
        DoRequest<T>(BuildUrl(baseUrl, path, parameters), std::move(done));
    }
    template <class T>
    void DoRequest(const std::string& url, std::function<void(std::optional<T>)> done);
    void Send(const std::string& url, BodyCallback done);
    void DelayCall(int seconds, std::function<void()> action);
    void LogToPath(const std::string& path, const Velto::KeyValues& keyValues);
    void OnSessionReply(const std::optional<Velto::SessionStartResponse>& reply);
    bool Tracing() const;
    void Trace(const std::string& line) const;
    std::string Segment(std::string_view text) const { return EscapeURL(text); }

    std::string traceToken_;
    std::vector<engine::HttpRequestHandle> inFlight_;
    int redirectsInRow_ = 0;
};

// Missing keys read as empty.
void from_json(const nlohmann::json& j, VeltoLog::Settings& settings);

template <class T>
void VeltoLog::DoRequest(const std::string& url, std::function<void(std::optional<T>)> done) {
    Send(url, [this, done = std::move(done)](std::optional<std::string> body) {
        std::optional<T> reply;
        if (body) {
            try {
                reply = Velto::ReadReply<T>(*body);
            } catch (const std::exception& e) {
                engine::Log::error(std::string("VeltoLog: reply does not parse: ") + e.what());
            }
        }
        if (done) done(std::move(reply));
    });
}

template <class T>
void VeltoLog::GetProperties(std::function<void(std::optional<Velto::GetPropertiesResponse<T>>)> done,
                             const std::vector<std::string>& keys) {
    VeltoLog* log = Instance();
    if (!log) return;
    if (!log->sessionId) {
        if (done) done(Velto::GetPropertiesResponse<T>(1, "Session null. Call Start first"));
        return;
    }
    if (keys.empty()) {
        log->Trace("Empty keys. Ignore request!");
        return;
    }
    log->Request<Velto::GetPropertiesResponse<T>>("get/" + log->Segment(log->appToken) + "/" + log->Segment(log->clientId),
                                                  {{"keys", Velto::LogValue(keys)}}, std::move(done));
}
