#pragma once
// The block file store: one file per block under "<persistent data folder>/<build folder>", named
// by the block's full name. A missing file is normal and stays quiet; a damaged one is logged and
// moved aside, and a failed save is logged once per file and reason.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/app.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/store/block.h"
#include "engine/store/file.h"
#include "engine/store/prefs.h"

namespace framework {

template <Build B>
class DataHelper {
public:
    static std::string_view s_deviceFolderName() { return B::DeviceFolderName; }

    static std::filesystem::path GetDevicePath(std::string_view name) {
        return engine::Application::persistentDataPath() / s_deviceFolderName() / name;
    }
    // A file beside the app's own data.
    static std::filesystem::path GetProjectPath(std::string_view name) { return engine::Application::contentPath() / name; }

    // Writes the whole object, replacing the file atomically; creates the folder when missing.
    template <class T>
    static void Save(const T& data, const std::filesystem::path& path) {
        try {
            nlohmann::json j = data;
            if constexpr (HasFullName<T>) j[kTypeKey] = std::string(T::FullName());
            engine::store::saveBlock(path, j);  // a failure is logged by the store
        } catch (const std::exception& e) {
            engine::store::logSaveFailure(path, e.what());
        }
    }
    template <class T>
    static void SaveToDevice(const T& data, std::string_view name) { Save(data, GetDevicePath(name)); }
    template <class T>
    static void SaveToProject(const T& data, std::string_view name) { Save(data, GetProjectPath(name)); }

    // The object of the file, or null when it is missing, damaged or holds another type.
    template <class T>
    static std::unique_ptr<T> Load(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return nullptr;  // a first run: defaults, quietly
        auto data = Decode<T>(engine::store::loadBlock(path), path.string());
        // Kept for a person to look at; the next save would overwrite it.
        if (!data && std::filesystem::is_regular_file(path, ec)) engine::store::moveAside(path, "not a readable block of its class");
        return data;
    }
    // The object held in a text asset's bytes, by the same format and failure rule.
    template <class T>
    static std::unique_ptr<T> Load(const engine::TextAsset& asset) {
        const std::string_view bytes(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size());
        return Decode<T>(engine::store::decodeBlock(bytes), asset.name);
    }
    template <class T>
    static std::unique_ptr<T> LoadFromDevice(std::string_view name) { return Load<T>(GetDevicePath(name)); }
    template <class T>
    static std::unique_ptr<T> LoadFromProject(std::string_view name) { return Load<T>(GetProjectPath(name)); }

    static void Delete(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;  // nothing to delete
        if (!std::filesystem::remove(path, ec) && ec) Log(fmt::format("Delete failed: {0} ({1})", ec.message(), path.string()));
    }
    static void DeleteInDevice(std::string_view name) { Delete(GetDevicePath(name)); }
    static void DeleteInProject(std::string_view name) { Delete(GetProjectPath(name)); }

    // Deletes every file directly inside the build's folder (sub-folders stay); the Korbit build
    // also empties the key-value settings store. Loaded blocks stay in memory.
    static void DeleteAllInDevice() {
        if constexpr (B::ClearsSettingsStore) engine::Prefs::deleteAll();
        const auto folder = engine::Application::persistentDataPath() / s_deviceFolderName();
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return;
        // Listed first and walked without throwing: a failure to delete is logged and the rest go.
        std::vector<std::filesystem::path> files;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileEc;
            if (it->is_regular_file(fileEc)) files.push_back(it->path());
        }
        if (ec) Log(fmt::format("Delete failed: {0}", ec.message()));
        for (const auto& file : files) {
            std::error_code fileEc;
            if (!std::filesystem::remove(file, fileEc) && fileEc) Log(fmt::format("Delete failed: {0}", fileEc.message()));
        }
    }

    // The store's messages go to the log console as warnings.
    static void Log(const std::string& message) { engine::Log::warning(message); }

private:
    // Marks whose block a file holds, so a file of another class reads as damaged.
    static constexpr const char* kTypeKey = "$type";

    template <class T>
    static std::unique_ptr<T> Decode(const std::optional<nlohmann::json>& j, const std::string& origin) {
        const engine::JsonSource source(origin);
        try {
            if (!j) throw std::runtime_error("unreadable block " + origin);
            if constexpr (HasFullName<T>) {
                auto type = j->is_object() ? j->find(kTypeKey) : j->end();
                if (!j->is_object() || type == j->end() || !type->is_string() ||
                    type->template get<std::string>() != T::FullName())
                    throw std::runtime_error("the block " + origin + " does not hold a " + FullNameOf<T>());
            }
            auto data = std::make_unique<T>();
            j->get_to(*data);
            return data;
        } catch (const std::exception& e) {
            Log(fmt::format("Load failed: {0}", e.what()));
            return nullptr;
        }
    }
};

}  // namespace framework

namespace Korbit {
using CDataHelper = framework::DataHelper<framework::KorbitBuild>;
}
