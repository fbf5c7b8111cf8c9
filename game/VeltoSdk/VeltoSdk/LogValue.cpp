/*
 * Renders a LogValue as text by visiting the variant and choosing a branch per type at compile
 * time; single numbers and list elements share numberText, so both are formatted alike.
 */
#include "VeltoSdk/VeltoSdk/LogValue.h"

#include <charconv>
#include <type_traits>

namespace Velto {
namespace {

template <class N>
std::string numberText(N n) {
    // std::to_chars has no usable bool overload, so bools are handled apart.
    if constexpr (std::is_same_v<N, bool>) {
        return n ? "True" : "False";
    } else {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // value, whatever the locale.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        return ec == std::errc{} ? std::string(buf, end) : std::string();
    }
}

}  // namespace

std::string ToText(const LogValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_arithmetic_v<V>) {
                return numberText(v);
            } else {
                std::string out;
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // The separator goes before each element but the first: {1, 2, 3} gives
                    // "1;2;3", an empty list gives empty text.
                    if (i) out += ';';
                    if constexpr (std::is_same_v<V, std::vector<std::string>>) out += v[i];
                    else out += numberText(static_cast<typename V::value_type>(v[i]));
                }
                return out;
            }
        },
        value);
}

}  // namespace Velto
