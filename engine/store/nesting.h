#pragma once
// Nesting limits for JSON and CBOR: data nested deeper than the limit reads as damaged and is
// never walked recursively (nlohmann's dump, copy and CBOR reader all recurse).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::store {

// Arrays and objects inside each other, the outermost counting one.
inline constexpr int kMaxNesting = 256;

// Whether no array or object of the value is nested deeper than the limit. Never recurses.
bool nestingWithin(const nlohmann::json& value, int limit = kMaxNesting);
// Whether JSON text nests no deeper than the limit (brackets inside strings do not count).
bool textNestingWithin(std::string_view text, int limit = kMaxNesting);
// Whether CBOR bytes nest no deeper than the limit; false for bytes that are not well-formed CBOR.
bool cborNestingWithin(std::span<const std::uint8_t> bytes, int limit = kMaxNesting);
// The JSON value of the text; nothing when it is not JSON or nests deeper than the limit.
std::optional<nlohmann::json> parseJson(std::string_view text);

}  // namespace engine::store
