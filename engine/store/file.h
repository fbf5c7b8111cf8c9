#pragma once
// Whole-file reads and atomic whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

// Writes to a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash leaves either the old file or the new one. Creates missing folders. False on failure.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it is missing or unreadable.
std::optional<std::string> readAll(const std::filesystem::path& path);

// Test seam: called with the temporary file once it is written and synced, just before the rename,
// so a test can stop the process there. Null (the default) calls nothing.
void setBeforeRenameHook(void (*hook)(const std::filesystem::path& temporary));

}  // namespace engine::store
