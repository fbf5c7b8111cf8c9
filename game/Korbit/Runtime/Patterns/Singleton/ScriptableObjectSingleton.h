#pragma once
// A designer settings asset with one instance, loaded on first use from the resource folder
// "ScriptableObjectSingletons" under the type's full name. A type whose full name another asset
// type shares (the twins of two builds) names a sub-folder of its own with a static AssetFolder().

#include <memory>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/resources/resources.h"

namespace framework {

// The Korbit build's assets get a call after each load.
class InitializableAsset : public engine::Asset {
public:
    virtual void OnInitialize() {}
};

template <Build B>
using SettingsAssetBase = std::conditional_t<B::HasOnInitialize, InitializableAsset, engine::Asset>;

template <Build B, class T>
class ScriptableObjectSingleton : public SettingsAssetBase<B> {
public:
    static std::string_view s_rootFolderName() { return "ScriptableObjectSingletons"; }
    // "ScriptableObjectSingletons/<T's full name>", or "ScriptableObjectSingletons/<folder>/<T's full name>".
    static std::string ResourcePath() {
        if constexpr (requires { T::AssetFolder(); })
            return fmt::format("{0}/{1}/{2}", s_rootFolderName(), T::AssetFolder(), FullNameOf<T>());
        else
            return fmt::format("{0}/{1}", s_rootFolderName(), FullNameOf<T>());
    }

    // The asset, or null when it is not in the resources; a miss is tried again on every call.
    static T* instance() {
        auto& held = statics().s_instance;
        if (!held) {
            held = engine::Resources::load<T>(ResourcePath());
            if constexpr (B::HasOnInitialize)
                if (held) held->OnInitialize();
        }
        return held.get();
    }

protected:
    // For the static getters of a subclass: the asset, or engine::NullReferenceError when missing.
    static T& asset() {
        T* a = instance();
        if (!a) throw engine::NullReferenceError("The settings asset " + ResourcePath() + " is missing");
        return *a;
    }

private:
    struct Statics {
        std::shared_ptr<T> s_instance;
    };
    static Statics& statics() { return engine::Engine::current().perRun<Statics>(); }
};

}  // namespace framework

namespace Korbit {
template <class T>
using ScriptableObjectSingleton = framework::ScriptableObjectSingleton<framework::KorbitBuild, T>;

// The same loading rule for assets read through the serializer's own asset type.
template <class T>
class SerializedScriptableObjectSingleton : public framework::ScriptableObjectSingleton<framework::KorbitBuild, T> {};
}  // namespace Korbit
