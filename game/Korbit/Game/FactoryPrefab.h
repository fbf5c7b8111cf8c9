#pragma once
// The mini-game template's templates: the debug popup and the toast (Korbit build). Its asset
// lives in "ScriptableObjectSingletons/Korbit", beside the shared layer's asset of the same full name.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "_GAME/Scripts/Factory/RequiredTemplate.h"
#include "engine/core/template.h"

namespace Game {
inline namespace OnKorbit {

class FactoryPrefab : public Korbit::ScriptableObjectSingleton<FactoryPrefab> {
public:
    static std::string_view FullName() { return "Game.FactoryPrefab"; }
    static std::string_view AssetFolder() { return "Korbit"; }

    // Never null: each getter throws engine::NullReferenceError when the asset is missing, and
    // when no template is registered under the name the asset gives.
    static engine::TemplateRef debugPopup() { return RequiredTemplate("Korbit FactoryPrefab", asset()._debugPopup); }
    static engine::TemplateRef uiNotificationText() {
        return RequiredTemplate("Korbit FactoryPrefab", asset()._uiNotificationText);
    }

    // Template names, registered with engine::Template::add.
    std::string _debugPopup;
    std::string _uiNotificationText;

    friend void from_json(const nlohmann::json& j, FactoryPrefab& f);
};

}  // namespace OnKorbit
}  // namespace Game
