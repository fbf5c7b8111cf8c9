#pragma once
// A saved data block: one instance and one file per block class, loaded (or made fresh) on first
// use and written when the app pauses, when it quits and on Save().
//
//   class DataSettings : public Korbit::CDataBlock<DataSettings> {
//   public:
//       static std::string_view FullName() { return "Game.DataSettings"; }
//   protected:
//       void Init() override { DataBlock::Init(); framework::EnsureValue(_vibration, true); }
//   private:
//       std::optional<Korbit::CValue<bool>> _vibration;  // missing in older files until Init
//       friend void to_json(nlohmann::json& j, const DataSettings& d) { framework::WriteField(j, "_vibration", d._vibration); }
//       friend void from_json(const nlohmann::json& j, DataSettings& d) { framework::ReadField(j, "_vibration", d._vibration); }
//   };

#include <memory>
#include <type_traits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "Korbit/Runtime/Data/CDataBlockHelper.h"
#include "Korbit/Runtime/Data/CDataHelper.h"
#include "Korbit/Runtime/Data/CValue.h"
#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "engine/core/engine.h"
#include "engine/core/json_number.h"

namespace framework {

template <Build B, class T>
class DataBlock {
public:
    virtual ~DataBlock() = default;

    // The block, loaded from its file or made fresh (then passed through Init) on first use.
    // A dropped instance stays valid until the run ends, so references taken earlier never dangle.
    static T& instance() {
        auto& s = statics();
        if (!s.s_instance) {
            std::unique_ptr<T> loaded = DataHelper<B>::template LoadFromDevice<T>(T::FullName());
            s.s_instance = loaded ? std::shared_ptr<T>(std::move(loaded)) : std::make_shared<T>();
            auto held = s.s_instance;
            static_cast<DataBlock&>(*held).Init();
            return *held;
        }
        return *s.s_instance;
    }
    // Writes the current instance (loading it first when none is held).
    static void Save() { DataHelper<B>::SaveToDevice(instance(), T::FullName()); }
    // Drops the instance and deletes the file; the next access starts from defaults.
    static void Delete() {
        Drop();
        DataHelper<B>::DeleteInDevice(T::FullName());
    }

protected:
    // Hooks the block type to the hub's pause and quit events and to the clear-data event, once
    // per type and hub. Subclasses call it first, then fill in every value still missing.
    virtual void Init() {
        auto& s = statics();
        if (!s.hookedHub) {
            // While the app quits there is no hub to hook to; the block still loads and saves.
            if (auto* hub = MonoCallback<B>::instance()) {
                hub->eventApplicationPause.add([](bool paused) {
                    if (paused) Save();
                });
                hub->eventApplicationQuit.add([] { Save(); });
                s.hookedHub = hub;
            }
        }
        if (!s.deleteHooked) {
            DataBlockHelper<B>::eventDelete().add([] { Drop(); });
            s.deleteHooked = true;
        }
    }

private:
    struct Statics {
        std::shared_ptr<T> s_instance;
        std::vector<std::shared_ptr<T>> dropped;
        engine::Handle<MonoCallback<B>> hookedHub;
        bool deleteHooked = false;
    };
    static Statics& statics() { return engine::Engine::current().perRun<Statics>(); }
    static void Drop() {
        auto& s = statics();
        if (s.s_instance) s.dropped.push_back(std::move(s.s_instance));
        s.s_instance.reset();
    }
};

// Creates an observable value that an older file did not hold.
template <Build B, class V>
void EnsureValue(std::optional<ObservableValue<B, V>>& field, V defaultValue) {
    if (!field) field.emplace(std::move(defaultValue));
}

// Writes a field by name; a missing optional field is left out.
template <class V>
void WriteField(nlohmann::json& j, const char* name, const V& field) {
    j[name] = field;
}
template <class V>
void WriteField(nlohmann::json& j, const char* name, const std::optional<V>& field) {
    if (field) j[name] = *field;
}

// Reads a field by name; a field the file does not hold, or a number that does not fit it, keeps
// its current value.
template <class V>
void ReadField(const nlohmann::json& j, const char* name, V& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) engine::readNumber(*it, name, field);
    else it->get_to(field);
}
template <class V>
void ReadField(const nlohmann::json& j, const char* name, std::optional<V>& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    field = engine::checkedGet<V>(*it, name);
}
// A number that does not fit the value's type leaves it missing, so Init gives it its default.
template <Build B, class V>
void ReadField(const nlohmann::json& j, const char* name, std::optional<ObservableValue<B, V>>& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    const nlohmann::json& stored = it->at("_value");
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        if (stored.is_number()) {
            if (auto fit = engine::fitNumber<V>(stored)) field.emplace(*fit);
            else engine::detail::logUnfitNumber(name, stored, "the default");
            return;
        }
    }
    field.emplace(stored.template get<V>());
}

}  // namespace framework

namespace Korbit {
template <class T>
using CDataBlock = framework::DataBlock<framework::KorbitBuild, T>;
}
