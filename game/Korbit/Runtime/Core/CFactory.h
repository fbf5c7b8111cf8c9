#pragma once
// The framework's own settings asset: the scene-transition curtain and its timings.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "Korbit/Runtime/Pool/PoolPrefabConfig.h"
#include "engine/core/template.h"

namespace framework {

// The fields and getters both builds share; C is the build's concrete asset class.
template <Build B, class C>
class FactoryBase : public ScriptableObjectSingleton<B, C> {
    using Base = ScriptableObjectSingleton<B, C>;

public:
    // Name of the curtain template, registered with engine::Template::add.
    std::string _sceneLoaderPrefab;
    float _sceneLoaderFadeInDuration = 0.2f;
    float _sceneLoaderLoadDuration = 0.1f;
    float _sceneLoaderFadeOutDuration = 0.2f;

    // Each getter throws engine::NullReferenceError when the asset is missing; the template is
    // null when none is registered under the asset's name.
    static engine::TemplateRef sceneTransitionPrefab() { return engine::Template::find(Base::asset()._sceneLoaderPrefab); }
    static float sceneTransitionFadeInDuration() { return Base::asset()._sceneLoaderFadeInDuration; }
    static float sceneTransitionLoadDuration() { return Base::asset()._sceneLoaderLoadDuration; }
    static float sceneTransitionFadeOutDuration() { return Base::asset()._sceneLoaderFadeOutDuration; }

protected:
    static void ReadFields(const nlohmann::json& j, FactoryBase& f) {
        if (auto it = j.find("_sceneLoaderPrefab"); it != j.end() && it->is_string()) f._sceneLoaderPrefab = it->template get<std::string>();
        f._sceneLoaderFadeInDuration = j.value("_sceneLoaderFadeInDuration", f._sceneLoaderFadeInDuration);
        f._sceneLoaderLoadDuration = j.value("_sceneLoaderLoadDuration", f._sceneLoaderLoadDuration);
        f._sceneLoaderFadeOutDuration = j.value("_sceneLoaderFadeOutDuration", f._sceneLoaderFadeOutDuration);
    }
};

}  // namespace framework

namespace Korbit {

class CFactory : public framework::FactoryBase<framework::KorbitBuild, CFactory> {
public:
    static std::string_view FullName() { return "Korbit.CFactory"; }

    // None unless the asset sets it.
    std::optional<PoolPrefabConfig> _poolTextDamage;
    static const PoolPrefabConfig* poolTextDamage() {
        const auto& pool = asset()._poolTextDamage;
        return pool ? &*pool : nullptr;
    }

    friend void from_json(const nlohmann::json& j, CFactory& f) {
        ReadFields(j, f);
        if (auto it = j.find("_poolTextDamage"); it != j.end() && it->is_object()) f._poolTextDamage = it->get<PoolPrefabConfig>();
    }
};

}  // namespace Korbit
