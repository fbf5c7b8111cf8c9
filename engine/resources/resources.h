#pragma once
// Designer assets under <content>/Resources, loaded by relative path and cached for the run (main thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Base of loaded assets: carries the file name without its extension.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// A text file of any extension, as text and as raw bytes.
class TextAsset : public Asset {
public:
    std::string text;
    std::vector<std::uint8_t> bytes;
};

class Resources {
public:
    // The JSON asset "<path>.json" read into a T with from_json; null when missing or unreadable.
    // Found assets are cached for the run; a miss is tried again on the next call.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path);
    // Every JSON asset in the folder and its subfolders that reads as a T, ordered by the
    // byte order of their paths below the folder.
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder);
    // The text asset named by the path without its extension (any extension matches).
    static std::shared_ptr<TextAsset> loadText(std::string_view path);
    // Every text asset of the folder and its subfolders, in the same order as loadAll.
    static std::vector<std::shared_ptr<TextAsset>> loadAllText(std::string_view folder);

    // The file of a resource path with the given extension (".png"), when the path is allowed
    // and the file exists. Paths are relative and '/'-separated; "..", '\' and absolute paths
    // are refused and logged as errors.
    static std::optional<std::filesystem::path> file(std::string_view path, std::string_view extension);
    // Resource paths (without extension) of the files with that extension in the folder and its
    // subfolders, in byte order of their paths; empty extension lists every file.
    static std::vector<std::string> list(std::string_view folder, std::string_view extension);

private:
    // Builds a T from the asset's JSON and its name.
    using Make = std::function<std::shared_ptr<void>(const nlohmann::json&, const std::string&)>;
    static std::shared_ptr<void> loadJson(std::string_view path, std::type_index type, const Make& make);
    template <class T>
    static Make maker();
};

template <class T>
Resources::Make Resources::maker() {
    return [](const nlohmann::json& j, const std::string& name) -> std::shared_ptr<void> {
        auto asset = std::make_shared<T>();
        // Found by argument-dependent lookup next to T, so callers need not parse the full JSON header.
        from_json(j, *asset);
        if constexpr (std::is_base_of_v<Asset, T>) asset->name = name;
        return asset;
    };
}

template <class T>
std::shared_ptr<T> Resources::load(std::string_view path) {
    return std::static_pointer_cast<T>(loadJson(path, typeid(T), maker<T>()));
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& path : list(folder, ".json"))
        if (auto asset = std::static_pointer_cast<T>(loadJson(path, typeid(T), maker<T>()))) out.push_back(std::move(asset));
    return out;
}

}  // namespace engine
