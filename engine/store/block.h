#pragma once
// Block files: one JSON value per file in a small checked binary envelope, written atomically.

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::store {

// Writes the value as CBOR behind a magic header, its length and a CRC-32, replacing the file
// atomically (missing folders are created). False when the file could not be written.
bool saveBlock(const std::filesystem::path& path, const nlohmann::json& value);
// The value of a block file; nothing when the file is missing, damaged, truncated or not ours.
std::optional<nlohmann::json> loadBlock(const std::filesystem::path& path);
// The value of block bytes already in memory (a text asset's); nothing when damaged or not ours.
std::optional<nlohmann::json> decodeBlock(std::string_view bytes);

}  // namespace engine::store
