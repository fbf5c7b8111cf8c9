/*
 * Sends analytics events over HTTP GET for one client object per engine run, reached through
 * Instance(). awake() restores or creates the client id, takes the app token from the config asset
 * and normally opens a session. Until OnSessionReply stores a session id, LogToPath only queues
 * complete URLs; after that it sends at once and queues only what fails. ProcessPending drains
 * that queue one request at a time, with the processPending flag as its guard. Requests all pass
 * through Send, which drops replies that arrive after the component is gone.
 */
#include "VeltoSdk/VeltoLog.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "VeltoSdk/VeltoSdk/AppUtils.h"
#include "VeltoSdk/VeltoSdk/VeltoConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"

namespace {

struct State {
    engine::Handle<VeltoLog> instance;
};

// Goes through LogValue so that path and trace numbers get the same text form as event values.
template <class N>
std::string number(N n) {
    return Velto::ToText(Velto::LogValue(n));
}

// Scheme, host and port: everything before the path.
std::string_view origin(std::string_view url) {
    // The search for the closing slash starts three characters on, past "://" itself. With no
    // later slash, find gives npos and the whole text is the origin.
    std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    return url.substr(0, url.find('/', scheme + 3));
}

// A redirect goes to https, or stays where the service already is (a plain local server in tests).
bool followable(std::string_view url, std::string_view current) {
    if (url.starts_with("https://")) return true;
    std::string_view here = origin(current);
    // The empty check matters because two addresses without a scheme both have an empty origin and
    // would otherwise compare equal.
    return !here.empty() && origin(url) == here;
}

}  // namespace

// Only a missing key falls back to empty; a key holding null or a non-string makes nlohmann's
// value() throw.
void from_json(const nlohmann::json& j, VeltoLog::Settings& s) {
    s.baseUrl = j.value("baseUrl", std::string());
    s.traceToken = j.value("traceToken", std::string());
}

VeltoLog* VeltoLog::Instance() { return engine::Engine::current().perRun<State>().instance.get(); }

void VeltoLog::Init() {
    auto* go = engine::GameObject::create("VeltoLog");
    engine::dontDestroyOnLoad(go);
    go->addComponent<VeltoLog>();
}

VeltoLog::VeltoLog() {
    if (auto settings = engine::Resources::load<Settings>(SETTINGS_PATH)) {
        baseUrl = settings->baseUrl;
        traceToken_ = settings->traceToken;
    }
    // Tracing() compares these two tokens, so a non-empty trace token turns tracing on until
    // awake() puts the configured app token here. From then on it traces only if the two are
    // equal.
    appToken = traceToken_;
}

void VeltoLog::awake() {
    engine::Engine::current().perRun<State>().instance = this;
    engine::dontDestroyOnLoad(gameObject());
    platform = 4;
    clientId = engine::Prefs::getString(CLIENT_ID, "");
    // Anything else than an id this client made is not trusted into request paths.
    if (!IsValidClientId(clientId)) {
        // Also the first-run path: the empty default fails the length check, so a new id is made
        // and stored for later runs.
        clientId = NewClientId();
        engine::Prefs::setString(CLIENT_ID, clientId);
    }
    auto config = Velto::VeltoConfig::CONFIG();
    if (!config) throw engine::NullReferenceError("VeltoLog: the settings asset Velto.VeltoConfig is missing");
    appToken = config->appToken;
    appVersion = GetAppVersion();
    if (autoStart) SessionStart();
}

void VeltoLog::onDestroy() {
    auto& state = engine::Engine::current().perRun<State>();
    // Clears the slot only if it still points here, so destroying an older client does not
    // unregister a newer one.
    if (state.instance.is(this)) state.instance.reset();
    for (auto& request : inFlight_) request.cancel();
    inFlight_.clear();
}

// Does nothing when no client exists. Each variable part is escaped on its own, so a slash inside
// an event name becomes %2F and cannot add a path segment.
void VeltoLog::Log(const std::string& eventName, const Velto::KeyValues& keyValues) {
    VeltoLog* log = Instance();
    if (!log) return;
    log->LogToPath("log/" + log->Segment(log->appToken) + "/" + log->Segment(log->clientId) + "/" + log->Segment(eventName),
                   keyValues);
}

void VeltoLog::SetProperties(const Velto::KeyValues& keyValues) {
    VeltoLog* log = Instance();
    if (!log) return;
    log->LogToPath("set/" + log->Segment(log->appToken) + "/" + log->Segment(log->clientId), keyValues);
}

void VeltoLog::LogToPath(const std::string& path, const Velto::KeyValues& keyValues) {
    std::string url = BuildUrl(baseUrl, path, ToParameters(keyValues));
    // Nothing is sent from here without a session; OnSessionReply starts the queue once one opens.
    // The entry has not been tried yet, hence the count of 0.
    if (!sessionId) {
        pendingRequests.emplace_back(url, 0);
        Trace("add queue: " + url);
        return;
    }
    DoRequest<Velto::Response>(url, [this, url](std::optional<Velto::Response> reply) {
        // Response::status defaults to 0, which is STATUS_OK, so a JSON object without a status
        // counts as delivered. A transport failure or an unreadable body arrives as nullopt and is
        // queued.
        if (reply && reply->status == Velto::SessionStartResponse::STATUS_OK) return;
        // The failed direct send counts as the first failure, so direct and queued events both get
        // at most six sends: one plus MAX_LOG_RETRIES (5).
        pendingRequests.emplace_back(url, 1);
        Trace("add queue: " + url);
        ProcessPending();
    });
}

// Returns early once a session is open, so a leftover retry does no harm. The query is part of the
// path here, with the "_i" integer tag that ConvertValue uses; passing parameters as well would
// make BuildUrl add a second "?".
void VeltoLog::SessionStart() {
    if (sessionId) return;
    std::string path = "session_start/" + Segment(appToken) + "/" + Segment(clientId) + "?version=_i" + number(appVersion) +
                       "&platform=_i" + number(platform);
    DoRequest<Velto::SessionStartResponse>(BuildUrl(baseUrl, path, {}),
                                           [this](std::optional<Velto::SessionStartResponse> reply) { OnSessionReply(reply); });
}

void VeltoLog::OnSessionReply(const std::optional<Velto::SessionStartResponse>& reply) {
    using R = Velto::SessionStartResponse;
    // At most three redirects are followed back to back. A fourth falls through, resets the
    // counter and waits for the timed retry, so services redirecting to each other cannot cause an
    // endless burst of requests.
    if (reply && reply->status == R::STATUS_REDIRECT && reply->baseUrl && followable(*reply->baseUrl, baseUrl) &&
        redirectsInRow_ < MAX_SESSION_REDIRECTS) {
        ++redirectsInRow_;
        baseUrl = *reply->baseUrl;
        SessionStart();
        return;
    }
    redirectsInRow_ = 0;
    // An OK status without a usable session id is treated as a failure and retried after the
    // delay.
    if (reply && reply->status == R::STATUS_OK && reply->sessionId && !reply->sessionId->empty()) {
        sessionId = reply->sessionId;
        Trace("sessionId: " + *sessionId);
        ProcessPending();
        return;
    }
    if (reply && reply->status == R::STATUS_REDIRECT)
        engine::Log::warning("VeltoLog: session redirect not followed");
    DelayCall(SESSION_START_RETRY_TIME, [this] { SessionStart(); });
}

// Takes one entry off the front and holds processPending until its reply comes, so calls made
// meanwhile return at once. Each success or discard calls it again for the next entry.
void VeltoLog::ProcessPending() {
    Trace("queue: " + number(static_cast<int>(pendingRequests.size())));
    if (processPending || pendingRequests.empty()) return;
    Velto::UrlEntry entry = pendingRequests.front();
    pendingRequests.pop_front();
    processPending = true;
    DoRequest<Velto::Response>(entry.url, [this, entry](std::optional<Velto::Response> reply) mutable {
        processPending = false;
        if (reply && reply->status == Velto::SessionStartResponse::STATUS_OK) {
            ProcessPending();
            return;
        }
        entry.retryCount += 1;
        // An entry queued with 0 is put back after failures 1 to 5 and dropped at the sixth. It
        // returns to the front, so later events do not overtake it.
        if (entry.retryCount <= MAX_LOG_RETRIES) {
            pendingRequests.push_front(entry);
            DelayCall(LOG_RETRY_TIME, [this] { ProcessPending(); });
        } else {
            Trace("discard log: " + entry.url);
            ProcessPending();
        }
    });
}

// Passes the body to done on success and nullopt on failure. DoRequest's callback holds a plain
// this, so the handle check must come before done is called.
void VeltoLog::Send(const std::string& url, BodyCallback done) {
    Trace(url);
    engine::Handle<VeltoLog> self(this);
    // Finished handles are removed before each new request, so the list onDestroy cancels does not
    // grow with every event.
    std::erase_if(inFlight_, [](const engine::HttpRequestHandle& h) { return h.done(); });
    inFlight_.push_back(engine::Http::get(engine::HttpRequest(url), [self, done = std::move(done)](const engine::HttpResponse& r) {
        VeltoLog* log = self.get();
        if (!log) return;
        if (r.success) log->Trace(r.body);
        else log->Trace("request failed (" + number(static_cast<int>(r.status)) + ") " + r.error);
        done(r.success ? std::optional<std::string>(r.body) : std::nullopt);
    }));
}

void VeltoLog::DelayCall(int seconds, std::function<void()> action) {
    // The lambda captures nothing on purpose: its arguments are copied into the coroutine frame,
    // while captures would die with the temporary lambda before the wait ends.
    startRoutine([](int s, std::function<void()> a) -> engine::Routine {
        co_await engine::Wait::seconds(static_cast<float>(s));
        a();
    }(seconds, std::move(action)));
}

std::string VeltoLog::NewClientId() {
    std::string id;
    id.reserve(CLIENT_ID_LENGTH);
    for (int i = 0; i < CLIENT_ID_LENGTH; ++i)
        id += CHARS[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(CHARS.size())))];
    return id;
}

bool VeltoLog::IsValidClientId(std::string_view id) {
    return id.size() == CLIENT_ID_LENGTH &&
           std::all_of(id.begin(), id.end(), [](char c) { return CHARS.find(c) != std::string_view::npos; });
}

int VeltoLog::GetAppVersion() {
    auto version = Velto::AppUtils::ParseAppVersion(engine::Application::version(), Velto::VeltoSdk::abTestId());
    return version ? *version : Velto::AppUtils::InvalidAppVersion();
}

std::string VeltoLog::BuildUrl(const std::string& baseUrl, const std::string& path, const Parameters& parameters) {
    std::string url = baseUrl + "/" + path;
    std::string query = BuildParams(parameters);
    if (!query.empty()) url += "?" + query;
    return url;
}

// Names are escaped here, but values arrive from ConvertValue already escaped where needed;
// escaping them again would turn "%20" into "%2520".
std::string VeltoLog::BuildParams(const Parameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        if (!query.empty()) query += '&';
        query += EscapeURL(name) + "=" + ConvertValue(value);
    }
    return query;
}

// Prefixes a type tag: lower case for single values, upper case for lists, none for a plain
// string. The alternative held decides, so an int 3 gives "_i3" and a 64-bit 3 gives "_l3".
std::string VeltoLog::ConvertValue(const Velto::LogValue& value) {
    return std::visit(
        [&value](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            const std::string text = Velto::ToText(value);
            if constexpr (std::is_same_v<V, int>) return "_i" + text;
            else if constexpr (std::is_same_v<V, float>) return "_f" + text;
            else if constexpr (std::is_same_v<V, bool>) return "_b" + text;
            else if constexpr (std::is_same_v<V, std::int64_t>) return "_l" + text;
            else if constexpr (std::is_same_v<V, double>) return "_d" + text;
            else if constexpr (std::is_same_v<V, std::vector<int>>) return "_I" + text;
            else if constexpr (std::is_same_v<V, std::vector<float>>) return "_F" + text;
            else if constexpr (std::is_same_v<V, std::vector<bool>>) return "_B" + text;
            else if constexpr (std::is_same_v<V, std::vector<std::int64_t>>) return "_L" + text;
            else if constexpr (std::is_same_v<V, std::vector<double>>) return "_D" + text;
            else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
                std::string out = "_S";
                // Items are escaped one by one so the ";" separator stays distinct: {"a;b", "c"}
                // becomes "_Sa%3Bb;c".
                for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ";" : "") + EscapeURL(v[i]);
                return out;
            } else {
                return EscapeURL(text);
            }
        },
        value);
}

// Throws for an odd count. The list a, 1, b, 2, a, 3 yields a=3 then b=2.
VeltoLog::Parameters VeltoLog::ToParameters(const Velto::KeyValues& keyValues) {
    if (keyValues.size() % 2 != 0) throw std::invalid_argument("VeltoLog: name/value pairs are incomplete");
    Parameters parameters;
    for (std::size_t i = 0; i < keyValues.size(); i += 2) {
        std::string name = Velto::ToText(keyValues[i]);
        auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
        if (it != parameters.end()) it->second = keyValues[i + 1];
        else parameters.emplace_back(std::move(name), keyValues[i + 1]);
    }
    return parameters;
}

std::string VeltoLog::EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so c >> 4 stays within the hex table. A
    // space (0x20) gives "%20", and UTF-8 text is escaped byte by byte.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The empty check is needed because without settings both tokens start out empty and would match.
bool VeltoLog::Tracing() const { return !traceToken_.empty() && appToken == traceToken_; }

void VeltoLog::Trace(const std::string& line) const {
    if (Tracing()) engine::Log::info(line);
}
