#pragma once
// The typed save store: values of any JSON-serializable type by key, in one file "SaveFile.json".

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

namespace engine {
namespace store {

// Thrown by SaveStore::load without a default when the key is absent.
class KeyNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by SaveStore::load without a default when the stored value is not of the asked type.
class TypeMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace store

// Loaded once per run; every save rewrites the whole file atomically. Ints, strings, lists of
// ints, strings or records, int-to-int maps, and any type with to_json/from_json. Main thread only.
class SaveStore {
public:
    template <class T>
    static void save(std::string_view key, const T& value) {
        put(key, nlohmann::json(value));
    }
    // The stored value; throws store::KeyNotFound when absent, store::TypeMismatch when of another type.
    template <class T>
    static T load(std::string_view key);
    // The stored value, or the default when absent or of another type.
    template <class T>
    static T load(std::string_view key, const T& defaultValue);
    static bool keyExists(std::string_view key);
    static void deleteKey(std::string_view key);

private:
    static void put(std::string_view key, nlohmann::json value);
    // The stored value, or null when absent.
    static const nlohmann::json* find(std::string_view key);
    [[noreturn]] static void missing(std::string_view key);
    [[noreturn]] static void mismatch(std::string_view key, const std::exception& e);
    static void warnMismatch(std::string_view key, const std::exception& e);
};

template <class T>
T SaveStore::load(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (!value) missing(key);
    const JsonSource source("SaveFile.json");
    try {
        return checkedGet<T>(*value, key);
    } catch (const nlohmann::json::exception& e) {
        mismatch(key, e);
    }
}

template <class T>
T SaveStore::load(std::string_view key, const T& defaultValue) {
    const nlohmann::json* value = find(key);
    if (!value) return defaultValue;
    const JsonSource source("SaveFile.json");
    try {
        return checkedGet<T>(*value, key);
    } catch (const nlohmann::json::exception& e) {
        warnMismatch(key, e);
        return defaultValue;
    }
}

}  // namespace engine
