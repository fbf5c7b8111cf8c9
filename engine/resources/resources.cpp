/*
 * Turns resource paths into files below the Resources folder and into shared, cached assets. A
 * caller's path first passes allowed(), unless the cache already holds it, then a file is found,
 * read and, for JSON, handed to the caller's make function. Text and JSON assets share one per-run
 * cache, which is filled only on success, so failures reach the disk again on the next call. A
 * cached asset is returned without looking at the disk, so later edits to its file are not seen.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct State {
    // The type is part of the key, so one path can be loaded as several types, and casting the
    // shared_ptr<void> back is valid because the key names the type it was stored under.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

State& state() { return Engine::current().perRun<State>(); }

fs::path root() { return Application::contentPath() / "Resources"; }

// Resource paths come from code and designer data; none may leave the Resources folder.
bool allowed(std::string_view path, bool folder) {
    bool ok = (folder || !path.empty()) && path.find('\\') == std::string_view::npos &&
              path.find('\0') == std::string_view::npos && (path.empty() || path.front() != '/');
    // Compares whole segments: "a/../b" is refused at its second one, while "a..b" passes. The <=
    // lets an empty last segment through, where substr at the very end is still valid.
    for (std::size_t start = 0; ok && start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") ok = false;
        start = end + 1;
    }
    if (!ok) Log::error("Resources: refused the path \"" + std::string(path) + "\"");
    return ok;
}

std::string trimmed(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return std::string(folder);
}

std::string nameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> readFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Files of the folder and its subfolders: (resource path without extension, file), in byte order
// of the resource paths, ties by file name.
std::vector<std::pair<std::string, fs::path>> filesBelow(std::string_view folder, std::string_view extension) {
    std::vector<std::pair<std::string, fs::path>> out;
    if (!allowed(folder, true)) return out;
    const fs::path base = root();
    const fs::path dir = base / trimmed(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read is only skipped: the increment that follows sets ec
        // afresh before the loop tests it.
        if (!it->is_regular_file(ec)) continue;
        const fs::path& file = it->path();
        if (!extension.empty() && file.extension() != extension) continue;
        // Only the last extension goes, so "ui/a.b.txt" becomes "ui/a.b"; generic_string gives '/'
        // on every platform.
        out.emplace_back(file.lexically_relative(base).replace_extension().generic_string(), file);
    }
    // Directory order is unspecified; sorting makes results repeatable and puts files that share a
    // resource path side by side, which list() and loadAllText() rely on.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<TextAsset> readText(const std::string& path, const fs::path& file) {
    auto key = std::make_pair(std::type_index(typeid(TextAsset)), path);
    auto& cache = state().cache;
    // The key has no extension, so once "a.json" is cached as "a", asking for "a.txt" under that
    // path returns the same asset.
    if (auto hit = cache.find(key); hit != cache.end()) return std::static_pointer_cast<TextAsset>(hit->second);
    auto data = readFile(file);
    if (!data) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->name = nameOf(path);
    // The bytes are copied before the next line moves the string away.
    asset->bytes.assign(data->begin(), data->end());
    asset->text = std::move(*data);
    cache.emplace(std::move(key), asset);
    return asset;
}
}  // namespace

std::optional<fs::path> Resources::file(std::string_view path, std::string_view extension) {
    if (!allowed(path, false)) return std::nullopt;
    // The extension is appended, not replaced, so "v1.2" with ".png" finds "v1.2.png".
    fs::path full = root() / (std::string(path) + std::string(extension));
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    // With an empty extension, "a.png" and "a.txt" both give "a"; being neighbours after the sort,
    // they need only a check against the last one added.
    for (auto& [path, file] : filesBelow(folder, extension))
        if (out.empty() || out.back() != path) out.push_back(std::move(path));
    return out;
}

std::shared_ptr<TextAsset> Resources::loadText(std::string_view path) {
    if (!allowed(path, false)) return nullptr;
    const std::string key(path);
    if (auto hit = state().cache.find({typeid(TextAsset), key}); hit != state().cache.end())
        return std::static_pointer_cast<TextAsset>(hit->second);
    const auto slash = path.rfind('/');
    const std::string name = nameOf(path);
    const fs::path dir = root() / std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
    std::optional<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().stem() != name) continue;
        // When several extensions share the name, the lowest file name wins, which matches the tie
        // order of filesBelow() and does not depend on directory order.
        if (!found || it->path().filename() < found->filename()) found = it->path();
    }
    return found ? readText(key, *found) : nullptr;
}

std::vector<std::shared_ptr<TextAsset>> Resources::loadAllText(std::string_view folder) {
    std::vector<std::shared_ptr<TextAsset>> out;
    std::string last;
    for (const auto& [path, file] : filesBelow(folder, {})) {
        if (!out.empty() && path == last) continue;
        if (auto asset = readText(path, file)) {
            out.push_back(std::move(asset));
            // Set only after a successful read, so if the first of several files with the same
            // path cannot be read, the next one gets its turn.
            last = path;
        }
    }
    return out;
}

std::shared_ptr<void> Resources::loadJson(std::string_view path, std::type_index type, const Make& make) {
    auto key = std::make_pair(type, std::string(path));
    auto& cache = state().cache;
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    auto full = file(path, ".json");
    if (!full) return nullptr;
    auto text = readFile(*full);
    if (!text) return nullptr;
    // No callback and no exceptions: bad input comes back as a discarded value, tested below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::warning("Resources: " + std::string(path) + ".json is not valid JSON");
        return nullptr;
    }
    std::shared_ptr<void> asset;
    // make runs the asset type's own conversion, which may throw on missing or mistyped fields;
    // that becomes a warning and a null result, and nothing is cached.
    try {
        asset = make(json, nameOf(path));
    } catch (const std::exception& e) {
        Log::warning("Resources: " + std::string(path) + ".json does not fit its asset type: " + e.what());
        return nullptr;
    }
    cache.emplace(std::move(key), asset);
    return asset;
}

}  // namespace engine
