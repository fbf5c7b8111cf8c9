#pragma once
// Whole-file reads and atomic whole-file writes, and the upkeep of damaged and leftover files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

// Writes to a temporary file beside the target ("<name>.tmp<digits>"), flushes it to disk and
// renames it over the target, so a crash leaves either the old file or the new one. Creates
// missing folders. False on failure, which is logged once per run for each file and reason.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it is missing (silently), a directory, unreadable or fails to
// read (each logged with the file's name). Never throws.
std::optional<std::string> readAll(const std::filesystem::path& path);

// Moves a damaged file aside to "<name>.damaged" (replacing an older one) so a person can look at
// it, and logs the move. False when the move failed (also logged).
bool moveAside(const std::filesystem::path& path, std::string_view reason);
// Removes the temporary files a write cut short left behind ("<name>.tmp<digits>") in the folder
// and its sub-folders, and nothing else. Call it at start-up, before anything writes.
void removeStaleTemporaries(const std::filesystem::path& folder);
// Logs a failed save once per run for each file and reason; later repeats stay quiet.
void logSaveFailure(const std::filesystem::path& path, std::string_view reason);

// Test seam: called with the temporary file once it is written and synced, just before the rename,
// so a test can stop the process there. Null (the default) calls nothing.
void setBeforeRenameHook(void (*hook)(const std::filesystem::path& temporary));

}  // namespace engine::store
