#pragma once
// The key-value settings store: ints, floats and strings by key, kept in SQLite in the data folder.

#include <string>
#include <string_view>

namespace engine {

// Everything is read once per run and served from memory; every write is committed at once.
// A key holds one type at a time; reading it as another type gives the default. Main thread only.
class Prefs {
public:
    static void setInt(std::string_view key, int value);
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setFloat(std::string_view key, float value);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static void setString(std::string_view key, std::string_view value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Writes are already durable; this folds the write-ahead log into the database file.
    static void save();
};

}  // namespace engine
