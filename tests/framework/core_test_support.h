#pragma once
// Shared pieces of the framework tests: components and blocks of both builds.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Data/CDataBlock.h"
#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "Vantel/Runtime/Data/LDataBlock.h"
#include "Vantel/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "support/engine_fixture.h"

namespace framework_tests {

// A persistent single instance that counts its creation steps.
class PersistentProbe : public Korbit::MonoSingleton<PersistentProbe> {
public:
    static std::string_view FullName() { return "Game.PersistentProbe"; }
    int created = 0;

protected:
    void OnCreated() override {
        Korbit::MonoSingleton<PersistentProbe>::OnCreated();
        ++created;
    }
};

// A single instance that lives as long as its scene.
class SceneProbe : public Vantel::MonoSingleton<SceneProbe> {
public:
    static std::string_view FullName() { return "Game.SceneProbe"; }

protected:
    bool _dontDestroyOnLoad() const override { return false; }
};

// A Korbit block with two values; `_volume` stands for a field added in a later version.
class DataProbe : public Korbit::CDataBlock<DataProbe> {
public:
    static std::string_view FullName() { return "Tests.DataProbe"; }
    static Korbit::CValue<int>& level() { return *instance()._level; }
    static Korbit::CValue<float>& volume() { return *instance()._volume; }
    // The level this object holds, whether or not it is the loaded instance.
    int heldLevel() const { return _level ? _level->value() : 0; }

protected:
    void Init() override {
        DataBlock::Init();
        framework::EnsureValue(_level, 1);
        framework::EnsureValue(_volume, 0.5f);
    }

private:
    std::optional<Korbit::CValue<int>> _level;
    std::optional<Korbit::CValue<float>> _volume;
    friend void to_json(nlohmann::json& j, const DataProbe& d) {
        framework::WriteField(j, "_level", d._level);
        framework::WriteField(j, "_volume", d._volume);
    }
    friend void from_json(const nlohmann::json& j, DataProbe& d) {
        framework::ReadField(j, "_level", d._level);
        framework::ReadField(j, "_volume", d._volume);
    }
};

// A Vantel block.
class DataVantelProbe : public Vantel::LDataBlock<DataVantelProbe> {
public:
    static std::string_view FullName() { return "Tests.DataVantelProbe"; }
    static Vantel::LValue<bool>& owned() { return *instance()._owned; }

protected:
    void Init() override {
        DataBlock::Init();
        framework::EnsureValue(_owned, false);
    }

private:
    std::optional<Vantel::LValue<bool>> _owned;
    friend void to_json(nlohmann::json& j, const DataVantelProbe& d) { framework::WriteField(j, "_owned", d._owned); }
    friend void from_json(const nlohmann::json& j, DataVantelProbe& d) { framework::ReadField(j, "_owned", d._owned); }
};

}  // namespace framework_tests
