#pragma once
// The event log's queue entries and the service's JSON replies.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"
#include "engine/store/nesting.h"

namespace Velto {

// One queued request: its complete address and how often it has failed.
struct UrlEntry {
    UrlEntry(std::string url, int retryCount) : url(std::move(url)), retryCount(retryCount) {}
    std::string url;
    int retryCount;
};

struct Response {
    Response() = default;
    Response(int status, std::string message) : status(status), message(std::move(message)) {}
    int status = 0;
    std::optional<std::string> message;
};

struct SessionStartResponse : Response {
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_REDIRECT = 1;
    std::optional<std::string> sessionId;
    std::optional<std::string> baseUrl;
};

template <class T>
struct GetPropertiesResponse : Response {
    using Response::Response;
    std::optional<T> clientData;
};

namespace detail {
template <class F>
void readIfPresent(const nlohmann::json& j, const char* key, F& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) field = engine::checkedGet<typename F::value_type>(*it, key);
}
inline void readStatus(const nlohmann::json& j, Response& r) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "reply must be a JSON object", &j);
    auto it = j.find("status");
    if (it != j.end() && !it->is_null()) r.status = engine::checkedNumber(*it, "status", r.status);
    readIfPresent(j, "message", r.message);
}
}  // namespace detail

// Keys that are missing keep their defaults; a value of the wrong type is an error.
inline void from_json(const nlohmann::json& j, Response& r) { detail::readStatus(j, r); }
inline void from_json(const nlohmann::json& j, SessionStartResponse& r) {
    detail::readStatus(j, r);
    detail::readIfPresent(j, "sessionId", r.sessionId);
    detail::readIfPresent(j, "baseUrl", r.baseUrl);
}
template <class T>
void from_json(const nlohmann::json& j, GetPropertiesResponse<T>& r) {
    detail::readStatus(j, r);
    detail::readIfPresent(j, "clientData", r.clientData);
}

// A reply body read as T; throws for a body that is not JSON, nests too deeply or does not fit T.
template <class T>
T ReadReply(std::string_view body) {
    const engine::JsonSource source("the event-log reply");
    auto parsed = engine::store::parseJson(body);
    if (!parsed) throw std::invalid_argument("the reply is not JSON, or nests too deeply");
    return parsed->template get<T>();
}

}  // namespace Velto
