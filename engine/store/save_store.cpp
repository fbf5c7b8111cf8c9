/*
 * Holds the whole store as one JSON object in memory and mirrors it to disk. The first use in a
 * run reads and parses the file into State; lookups then go through find, which points into that
 * object, while put and deleteKey change it and rewrite the file in full. The load templates in
 * the header turn a null from find, or a failed conversion, into the default or an exception.
 */
#include "engine/store/save_store.h"

#include <filesystem>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/file.h"
#include "engine/store/nesting.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct State {
    State() : file(Application::persistentDataPath() / "SaveFile.json") {
        auto text = store::readAll(file);
        if (!text) return;
        auto parsed = store::parseJson(*text);
        // Only an object is accepted, because put indexes values by string key, which throws on an
        // array or a number.
        if (parsed && parsed->is_object()) {
            values = std::move(*parsed);
            return;
        }
        // Keep the damaged file for a person to look at; the next save would overwrite it.
        store::moveAside(file, parsed ? "not a JSON object" : "not JSON, or nested too deeply");
    }
    fs::path file;
    nlohmann::json values = nlohmann::json::object();
};

State& state() { return Engine::current().perRun<State>(); }

void write(const State& s) {
    // The replace handler writes invalid UTF-8 as the replacement character; the default handler
    // would throw.
    store::writeAtomic(s.file, s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
}  // namespace

bool SaveStore::keyExists(std::string_view key) { return find(key) != nullptr; }

void SaveStore::deleteKey(std::string_view key) {
    auto& s = state();
    auto it = s.values.find(key);
    // An absent key returns early, so no file is written for it.
    if (it == s.values.end()) return;
    s.values.erase(it);
    write(s);
}

void SaveStore::put(std::string_view key, nlohmann::json value) {
    auto& s = state();
    // The file nests the value one level deeper, under its key.
    if (!store::nestingWithin(value, store::kMaxNesting - 1)) {
        Log::error("SaveStore: the value of key \"" + std::string(key) + "\" nests deeper than " +
                   std::to_string(store::kMaxNesting - 1) + " levels; it was not saved");
        // Any earlier value of the key stays as it was, in memory and on disk.
        return;
    }
    s.values[std::string(key)] = std::move(value);
    write(s);
}

// The pointer leads into the live object, so use it before the next put or deleteKey.
const nlohmann::json* SaveStore::find(std::string_view key) {
    auto& s = state();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

void SaveStore::missing(std::string_view key) {
    throw store::KeyNotFound("Key \"" + std::string(key) + "\" was not found in SaveFile.json");
}

void SaveStore::mismatch(std::string_view key, const std::exception& e) {
    throw store::TypeMismatch("Key \"" + std::string(key) + "\" in SaveFile.json holds another type: " + e.what());
}

void SaveStore::warnMismatch(std::string_view key, const std::exception& e) {
    Log::warning("SaveStore: key \"" + std::string(key) + "\" holds another type (" + e.what() + "); using the default");
}

}  // namespace engine
