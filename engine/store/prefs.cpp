/*
 * Keeps typed settings in a map in memory, backed by an SQLite table. Opening loads the rows into
 * the map; reads then use the map alone, while writes go to the database and to the map. A damaged
 * file is moved aside and a new one is tried once; if no database can be opened, the null handles
 * turn the database steps off and the map still serves the run. The Prefs functions are thin calls
 * on the Store of the current engine run.
 */
#include "engine/store/prefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <variant>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// Stored type codes; the index of each type in Value.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

// Owns the connection and its two prepared statements, which the destructor closes, so it cannot
// be copied. The handles are null whenever the store works from memory only.
class Store {
public:
    Store() { open(); }
    ~Store() { close(); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The transparent comparison lets lookups take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;

    void put(std::string_view key, Value value);
    void erase(std::string_view key);
    void eraseAll();
    void checkpoint();

private:
    // Damaged means the file is moved aside and opening is tried again; Failed leaves the file
    // where it is.
    enum class Opened { Ok, Damaged, Failed };
    void open();
    Opened tryOpen(const fs::path& file);
    void moveAside(const fs::path& file);
    void close();
    bool exec(const char* sql);
    bool done(sqlite3_stmt* stmt, const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

Store& store() { return Engine::current().perRun<Store>(); }

bool damagedCode(int code) {
    // The low byte is the primary result code, with extended detail above it: 267 & 0xFF is 11,
    // which is SQLITE_CORRUPT.
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void Store::open() {
    const fs::path file = Application::persistentDataPath() / "prefs.db";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // SQLite opens an empty file as an empty store, but ours always holds at least its header,
    // so an empty one was cut short or wiped.
    const bool wiped = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
    Opened opened = wiped ? Opened::Damaged : tryOpen(file);
    if (opened == Opened::Damaged) {
        // The connection has to let go of the file before it is renamed.
        close();
        moveAside(file);
        opened = tryOpen(file);
    }
    // A second Damaged result also ends here, so opening never loops.
    if (opened != Opened::Ok) {
        close();
        // A failed attempt may have loaded some of the rows already.
        values.clear();
        Log::error("Prefs: cannot open " + file.string() + "; settings are kept for this run only");
    }
}

// On failure the handles stay as they are and the caller must run close(), since SQLite can hand
// back a connection even when opening fails.
Store::Opened Store::tryOpen(const fs::path& file) {
    values.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return damagedCode(rc) ? Opened::Damaged : Opened::Failed;
    sqlite3_extended_result_codes(db_, 1);
    // WAL with a full sync makes every committed write survive a crash or power loss.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    if (!exec(setup)) return damagedCode(sqlite3_errcode(db_)) ? Opened::Damaged : Opened::Failed;

    // A file cut short or overwritten in part still opens; the check finds it.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // An intact database gives a single row reading "ok"; other text describes damage. The text
    // belongs to the statement, so it is compared before the finalize.
    const bool healthy = rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) return rc == SQLITE_ROW || damagedCode(rc) ? Opened::Damaged : Opened::Failed;

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &read, nullptr) != SQLITE_OK)
        return damagedCode(sqlite3_errcode(db_)) ? Opened::Damaged : Opened::Failed;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        // The byte count is passed along so that a key containing zero bytes is kept whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), sqlite3_column_bytes(read, 0));
        switch (sqlite3_column_int(read, 1)) {
            case kInt: values[key] = sqlite3_column_int(read, 2); break;
            case kFloat: values[key] = static_cast<float>(sqlite3_column_double(read, 2)); break;
            case kString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
                // A NULL value has no text and a length of 0, so it reads as an empty string.
                values[key] = std::string(text ? text : "", sqlite3_column_bytes(read, 2));
                break;
            }
            default: break;  // a type this build does not know is left alone
        }
    }
    sqlite3_finalize(read);
    // Any other code means the loop stopped early and the map holds only part of the rows.
    if (rc != SQLITE_DONE) return damagedCode(rc) ? Opened::Damaged : Opened::Failed;

    // Writing an existing key replaces its type along with its value, so a key that was an int can
    // become a string and still have one row.
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK)
        return Opened::Failed;
    return Opened::Ok;
}

void Store::moveAside(const fs::path& file) {
    std::error_code ec;
    // The write-ahead log and shared-memory files belong to the database and move with it, so the
    // new one does not start beside an old log. "prefs.db-wal" becomes "prefs.db.damaged-wal".
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file;
        from += suffix;
        fs::path to = file;
        to += std::string(".damaged") + suffix;
        fs::remove(to, ec);
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    Log::warning("Prefs: " + file.string() + " was damaged; it was moved to prefs.db.damaged and a fresh store started");
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Clearing
// the pointers makes a second call harmless and switches put and erase to memory only.
void Store::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The message is dropped here; callers ask the connection for the error, so they must do it before
// using the connection again.
bool Store::exec(const char* sql) {
    char* message = nullptr;
    bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK;
    sqlite3_free(message);
    return ok;
}

bool Store::done(sqlite3_stmt* stmt, const char* what) {
    int rc = sqlite3_step(stmt);
    // The result is taken before the reset, which readies the statement for its next use whether
    // or not the step succeeded.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::error(std::string("Prefs: ") + what + " failed: " + sqlite3_errstr(rc));
    return false;
}

// The database step comes first because the value is moved into the map afterwards. A failed write
// is logged, yet the map still takes the value, so the rest of the run sees it.
void Store::put(std::string_view key, Value value) {
    if (upsert_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The variant's index is the stored type code, so reordering the types in Value would
        // misread existing files.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
        else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *f);
        else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        done(upsert_, "a write");
    }
    if (auto it = values.find(key); it != values.end()) it->second = std::move(value);
    else values.emplace(std::string(key), std::move(value));
}

// A key absent from the map returns early without touching the database.
void Store::erase(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    else return;
    if (!remove_) return;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    done(remove_, "a delete");
}

void Store::eraseAll() {
    values.clear();
    // Removes every row, including those whose type was skipped on loading.
    if (db_ && !exec("DELETE FROM prefs")) Log::error(std::string("Prefs: clearing failed: ") + sqlite3_errmsg(db_));
}

// A passive checkpoint moves what it can from the log into the main file without waiting for other
// users of the database.
void Store::checkpoint() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// A value of another type counts as absent and is not converted: after setInt stores 3, getFloat
// on that key returns its default.
template <class T>
T get(std::string_view key, T defaultValue) {
    auto& values = store().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}
}  // namespace

void Prefs::setInt(std::string_view key, int value) { store().put(key, value); }
int Prefs::getInt(std::string_view key, int defaultValue) { return get(key, defaultValue); }
void Prefs::setFloat(std::string_view key, float value) { store().put(key, value); }
float Prefs::getFloat(std::string_view key, float defaultValue) { return get(key, defaultValue); }
void Prefs::setString(std::string_view key, std::string_view value) { store().put(key, std::string(value)); }
std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return get(key, std::string(defaultValue));
}
// True for a value of any type, so a getter of a different type may still return its default.
bool Prefs::hasKey(std::string_view key) { return store().values.contains(key); }
void Prefs::deleteKey(std::string_view key) { store().erase(key); }
void Prefs::deleteAll() { store().eraseAll(); }
// Each put has already committed its own write, so this only folds the log into the main file.
void Prefs::save() { store().checkpoint(); }

}  // namespace engine
