#pragma once
// A small JSON file store under "<data folder>/data/<folder>/<file>.txt" for any T with to_json and
// from_json. It never throws: failures are logged and a load answers a default T.

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/file.h"

template <class T>
class SaveLoad {
public:
    // The folder's path when file is empty, else the file's path.
    static std::filesystem::path GetFilePath(std::string_view folder, std::string_view file) {
        auto path = engine::Application::persistentDataPath() / ("data/" + std::string(folder));
        if (!file.empty()) path /= std::string(file) + ".txt";
        return path;
    }

    // Writes data as indented JSON, replacing the file; creates its folder when missing. Text is
    // kept as UTF-8 so names outside ASCII come back as they went in.
    static void Save(const T& data, std::string_view folder, std::string_view file) {
        const auto path = GetFilePath(folder, file);
        try {
            const std::string text = nlohmann::json(data).dump(4);
            if (!engine::store::writeAtomic(path, text)) throw std::runtime_error("the file could not be written");
            engine::Log::info("Save data to: " + path.string());
        } catch (const std::exception& e) {
            engine::Log::error("Failed to save data to: " + path.string());
            engine::Log::error(std::string("Error ") + e.what());
        }
    }

    static T Load(std::string_view folder, std::string_view file) {
        const auto path = GetFilePath(folder, file);
        std::error_code ec;
        if (!std::filesystem::is_directory(path.parent_path(), ec)) {
            engine::Log::warning("File or path does not exist! " + path.string());
            return T{};
        }
        try {
            const auto bytes = engine::store::readAll(path);
            if (!bytes) throw std::runtime_error("the file could not be read");
            engine::Log::info("<color=green>Loaded all data from: </color>" + path.string());
            return nlohmann::json::parse(*bytes).template get<T>();
        } catch (const std::exception& e) {
            engine::Log::warning("Failed to load data from: " + path.string());
            engine::Log::warning(std::string("Error: ") + e.what());
            return T{};
        }
    }
};
