/*
 * Turns a message of nearly any type into one line of text and sends it to the engine's log at
 * info, warning or error level. Each level has the same three overloads: message alone, header
 * with message, and a type whose full name serves as header. The arguments go through ToLogText,
 * then GetLog adds brackets and colour, and Write passes the result on.
 */
#pragma once
// Coloured log wrappers over the engine's log console, with an optional header in brackets.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace framework {

// The message alone; wrapped in a colour tag "<color=#RRGGBB>" unless the colour is white.
std::string GetLog(std::string_view message, std::optional<engine::Color> colour);
// "[header] message", the header wrapped in a colour tag unless the colour is white.
std::string GetLog(std::string_view header, std::string_view message, std::optional<engine::Color> headerColour);

// Any object in its text form.
template <class X>
std::string ToLogText(const X& value) {
    // Text is copied as it is, and a char pointer must not be null because its length is measured.
    // Anything else needs an fmt formatter, or the call does not compile; 42 gives "42".
    if constexpr (std::is_convertible_v<const X&, std::string_view>) return std::string(std::string_view(value));
    else return fmt::format("{}", value);
}

// Keeps a colour from being taken for a message. Without it, Log("text", colour) would pick the
// header overload, since a deduced type matches better than a conversion to optional.
template <class X>
concept NotColour = !std::same_as<std::remove_cvref_t<X>, engine::Color> &&
                    !std::same_as<std::remove_cvref_t<X>, std::optional<engine::Color>>;

template <Build B>
class Debug {
public:
    template <class M>
    static void Log(const M& message, std::optional<engine::Color> colour = {}) {
        Write(engine::LogLevel::Info, GetLog(ToLogText(message), colour));
    }
    // The colour applies to the header only: "Save", "done" and pure red give
    // "[<color=#FF0000>Save</color>] done".
    template <class H, NotColour M>
    static void Log(const H& header, const M& message, std::optional<engine::Color> headerColour = {}) {
        Write(engine::LogLevel::Info, GetLog(ToLogText(header), ToLogText(message), headerColour));
    }
    // The header is T's full name.
    template <HasFullName T, class M>
    static void Log(const M& message, std::optional<engine::Color> headerColour = {}) {
        // T appears in no parameter, so the caller has to name it, as in Log<T>(message).
        Write(engine::LogLevel::Info, GetLog(T::FullName(), ToLogText(message), headerColour));
    }

    template <class M>
    static void LogWarning(const M& message, std::optional<engine::Color> colour = {}) {
        Write(engine::LogLevel::Warning, GetLog(ToLogText(message), colour));
    }
    template <class H, NotColour M>
    static void LogWarning(const H& header, const M& message, std::optional<engine::Color> headerColour = {}) {
        Write(engine::LogLevel::Warning, GetLog(ToLogText(header), ToLogText(message), headerColour));
    }
    template <HasFullName T, class M>
    static void LogWarning(const M& message, std::optional<engine::Color> headerColour = {}) {
        Write(engine::LogLevel::Warning, GetLog(T::FullName(), ToLogText(message), headerColour));
    }

    template <class M>
    static void LogError(const M& message, std::optional<engine::Color> colour = {}) {
        Write(engine::LogLevel::Error, GetLog(ToLogText(message), colour));
    }
    template <class H, NotColour M>
    static void LogError(const H& header, const M& message, std::optional<engine::Color> headerColour = {}) {
        Write(engine::LogLevel::Error, GetLog(ToLogText(header), ToLogText(message), headerColour));
    }
    template <HasFullName T, class M>
    static void LogError(const M& message, std::optional<engine::Color> headerColour = {}) {
        Write(engine::LogLevel::Error, GetLog(T::FullName(), ToLogText(message), headerColour));
    }

private:
    // All the overloads end here, so a change in how lines reach the log belongs in this one
    // place.
    static void Write(engine::LogLevel level, const std::string& line) { engine::Log::write(level, line); }
};

}  // namespace framework

namespace Korbit {
using CDebug = framework::Debug<framework::KorbitBuild>;
}
