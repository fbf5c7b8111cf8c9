#pragma once
// Numbers read from files and replies go through one checked conversion: a number that does not
// fit the field (out of range, not finite) gives the field's default and a log line naming the
// file and the key, instead of the undefined behaviour of a plain cast.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Names the file or reply being read, for the log lines of the conversions below, on this
// thread while it lives. Sources nest; the innermost is named.
class JsonSource {
public:
    explicit JsonSource(std::string_view name);
    ~JsonSource();
    JsonSource(const JsonSource&) = delete;
    JsonSource& operator=(const JsonSource&) = delete;
    // The innermost source's name, or "" when none is set.
    static std::string_view current();

private:
    std::string name_;
    JsonSource* previous_;
};

namespace detail {
void logUnfitNumber(std::string_view key, const nlohmann::json& value, const std::string& defaultText);
}

// The number as a T; nothing when it is not a number or does not fit T.
template <class T>
std::optional<T> fitNumber(const nlohmann::json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return std::nullopt;
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    } else {
        using L = std::numeric_limits<T>;
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (value.is_number_integer()) {
            const auto i = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max())) return std::nullopt;
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) return std::nullopt;
            }
            return static_cast<T>(i);
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            // 2^digits is exact in a double, so the bounds themselves are exact.
            const double limit = std::ldexp(1.0, L::digits);
            const bool fits = std::is_signed_v<T> ? (d >= -limit && d < limit) : (d > -1.0 && d < limit);
            if (!fits) return std::nullopt;  // NaN fails both comparisons
            return static_cast<T>(d);  // truncates toward zero, as the plain conversion does
        }
        return std::nullopt;
    }
}

// The value as a T. A number that does not fit gives the default and a log line; anything else
// that is not a number converts as nlohmann's own conversion does (and throws as it does).
template <class T>
T checkedNumber(const nlohmann::json& value, std::string_view key, T defaultValue) {
    if (!value.is_number()) return value.get<T>();
    if (auto fit = fitNumber<T>(value)) return *fit;
    detail::logUnfitNumber(key, value, nlohmann::json(defaultValue).dump());
    return defaultValue;
}

// `object.value(key, defaultValue)` through the checked conversion: a missing key gives the default.
template <class T>
T numberOr(const nlohmann::json& object, std::string_view key, T defaultValue) {
    if (!object.is_object()) return object.value(key, defaultValue);  // throws the usual type error
    auto it = object.find(key);
    if (it == object.end()) return defaultValue;
    return checkedNumber(*it, key, defaultValue);
}

// `value.get_to(field)` through the checked conversion: a number that does not fit keeps the
// field's current value.
template <class T>
void readNumber(const nlohmann::json& value, std::string_view key, T& field) {
    field = checkedNumber(value, key, field);
}

namespace detail {
template <class T>
constexpr bool isNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class T>
struct NumberList : std::false_type {};
template <class V, class A>
struct NumberList<std::vector<V, A>> : std::bool_constant<isNumber<V>> {};
template <class T>
struct NumberMap : std::false_type {};
template <class K, class V, class C, class A>
struct NumberMap<std::map<K, V, C, A>> : std::bool_constant<isNumber<K> && isNumber<V>> {};
}  // namespace detail

// `value.get<T>()` with every number checked, for numbers and lists and maps of them (maps as
// nlohmann writes them, [key, value] pairs); other types convert as usual, so their own from_json
// checks their fields. An entry that does not fit gives T's default.
template <class T>
T checkedGet(const nlohmann::json& value, std::string_view key) {
    if constexpr (detail::isNumber<T>) {
        return checkedNumber<T>(value, key, T{});
    } else if constexpr (detail::NumberList<T>::value) {
        if (!value.is_array()) return value.get<T>();  // throws the usual type error
        T out;
        out.reserve(value.size());
        for (const auto& entry : value) out.push_back(checkedNumber<typename T::value_type>(entry, key, {}));
        return out;
    } else if constexpr (detail::NumberMap<T>::value) {
        if (!value.is_array()) return value.get<T>();
        T out;
        for (const auto& pair : value) {
            if (!pair.is_array() || pair.size() != 2) return value.get<T>();
            out[checkedNumber<typename T::key_type>(pair[0], key, {})] = checkedNumber<typename T::mapped_type>(pair[1], key, {});
        }
        return out;
    } else {
        return value.get<T>();
    }
}

}  // namespace engine
