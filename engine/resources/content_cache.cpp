/*
 * Makes and empties the content cache folder, taking error codes from the filesystem calls so that
 * failures are logged and the work goes on.
 */
#include "engine/resources/content_cache.h"

#include <string>
#include <system_error>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

fs::path ContentCache::folder() {
    fs::path dir = Application::persistentDataPath() / "ContentCache";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::error("ContentCache: cannot make " + dir.string() + ": " + ec.message());
    return dir;
}

bool ContentCache::clear() {
    const fs::path dir = folder();
    std::error_code ec;
    // Listed in full before removing, since it is unspecified whether a directory iterator notices
    // entries deleted during its walk.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    bool ok = !ec;
    if (ec) Log::error("ContentCache: cannot list " + dir.string() + ": " + ec.message());
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) {
            Log::error("ContentCache: cannot remove " + entry.string() + ": " + ec.message());
            // One entry that cannot go does not stop the others; only the answer changes.
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
