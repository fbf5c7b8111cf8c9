/*
 * Reads and writes whole files through POSIX descriptors and deals with what failures leave
 * behind. writeAtomic fills and syncs a temporary file beside the target, renames it over the
 * target and then syncs the folder; a failure before the rename leaves the target as it was.
 * isTemporaryName recognises the names writeAtomic makes, so removeStaleTemporaries depends on the
 * two staying in step. Failed saves are reported through logSaveFailure, while reads log their own
 * warnings and return nothing.
 */
#include "engine/store/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::store {
namespace {
namespace fs = std::filesystem;

void (*beforeRename)(const fs::path&) = nullptr;

constexpr std::string_view kTemporaryMark = ".tmp";

// A write may accept only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is retried, and a result of zero counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
// A rename changes the folder's entries, which need a sync of their own to survive a power loss.
// Best effort: the new file is already in place, so errors are ignored.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
// Reads errno, so call it before another system call can change it.
std::string lastError() { return std::strerror(errno); }

// "<name>.tmp" and the decimal digits of a 32-bit random number, as writeAtomic names them.
bool isTemporaryName(const std::string& name) {
    // The last mark counts, so "a.tmp.tmp42" is tested on "42". Ten digits are enough for
    // 4294967295; "save.tmp" has no digits and ".tmp42" no name before the mark, so neither
    // matches.
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string_view digits = std::string_view(name).substr(mark + kTemporaryMark.size());
    return !digits.empty() && digits.size() <= 10 &&
           std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

struct ReportedFailures {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> seen;
};
}  // namespace

void logSaveFailure(const fs::path& path, std::string_view reason) {
    // Without a current engine there is no run to remember failures for, so each one is logged.
    if (Engine* engine = Engine::currentOrNull()) {
        auto& reported = engine->perRun<ReportedFailures>();
        std::lock_guard lock(reported.mutex);
        // The insert reports whether the pair of path and reason is new; the same file failing for
        // another reason is logged again.
        if (!reported.seen.emplace(path.string(), std::string(reason)).second) return;
    }
    Log::error("Saving " + path.string() + " failed: " + std::string(reason));
}

bool writeAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    auto folder = path.parent_path();
    // An error here is not checked, because the open below then fails and reports it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    thread_local std::mt19937 rng{std::random_device{}()};
    // The temporary file stays in the target's folder, since a rename is atomic only within one
    // file system.
    auto tmp = path;
    tmp += std::string(kTemporaryMark) + std::to_string(rng());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logSaveFailure(path, "cannot create a temporary file: " + lastError());
        return false;
    }
    std::string reason;
    // The sync must come before the rename, or a crash could leave the target's name on a file
    // whose contents never reached the disk.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) reason = "cannot write: " + lastError();
    // Closing can report a late write error; an earlier reason is kept, as it is the cause.
    if (::close(fd) != 0 && reason.empty()) reason = "cannot write: " + lastError();
    if (reason.empty() && beforeRename) beforeRename(tmp);
    if (reason.empty() && ::rename(tmp.c_str(), path.c_str()) != 0) reason = "cannot replace the file: " + lastError();
    if (!reason.empty()) {
        fs::remove(tmp, ec);
        logSaveFailure(path, reason);
        return false;
    }
    // A bare file name has an empty parent path, which stands for the current folder.
    syncFolder(folder.empty() ? fs::path(".") : folder);
    return true;
}

void setBeforeRenameHook(void (*hook)(const fs::path&)) { beforeRename = hook; }

std::optional<std::string> readAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::warning("Cannot read " + path.string() + ": " + lastError() + "; it reads as absent");
        return std::nullopt;
    }
    struct stat info {};
    // Opening a directory for reading succeeds, so the type is checked on the open descriptor.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string what = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
        ::close(fd);
        Log::warning("Cannot read " + path.string() + ": " + what + "; it reads as absent");
        return std::nullopt;
    }
    std::string data;
    // The size is just a hint for the reservation; the loop reads until the end, even if the file
    // grows or reports zero.
    data.reserve(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::warning("Cannot read " + path.string() + ": " + lastError() + "; it reads as absent");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

bool moveAside(const fs::path& path, std::string_view reason) {
    fs::path aside = path;
    // Appends to the full name instead of replacing the extension: "a.json" becomes
    // "a.json.damaged".
    aside += ".damaged";
    std::error_code ec;
    // A directory in the file's place is moved aside as well; an older copy of the same name goes.
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::error(path.string() + " is damaged (" + std::string(reason) + ") and could not be moved aside: " + ec.message());
        return false;
    }
    Log::warning(path.string() + " is damaged (" + std::string(reason) + "); it was moved to " + aside.filename().string() +
                 " and defaults are used");
    return true;
}

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) {
        // Errors on a single file go to their own code, so they do not end the walk; an error of
        // the walk itself, such as a missing folder, does.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !isTemporaryName(it->path().filename().string())) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    if (removed > 0)
        Log::info("Removed " + std::to_string(removed) + " leftover temporary file" + (removed == 1 ? "" : "s") + " from " +
                  folder.string());
}

}  // namespace engine::store
