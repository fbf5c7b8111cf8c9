#pragma once
// The shared layer's templates: the ad-break popup, the confirm popup and the toast.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Vantel/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"
#include "_GAME/Scripts/Factory/RequiredTemplate.h"
#include "engine/core/template.h"

namespace Game {
inline namespace OnVantel {

class FactoryPrefab : public Vantel::ScriptableObjectSingleton<FactoryPrefab> {
public:
    static std::string_view FullName() { return "Game.FactoryPrefab"; }

    // Never null: each getter throws engine::NullReferenceError when the asset is missing, and
    // when no template is registered under the name the asset gives.
    static engine::TemplateRef adsBreakPopup() { return named(asset()._adsBreakPopup); }
    static engine::TemplateRef confirmPopup() { return named(asset()._confirmPopup); }
    static engine::TemplateRef uiNotificationText() { return named(asset()._uiNotificationText); }

    // Template names, registered with engine::Template::add.
    std::string _adsBreakPopup;
    std::string _confirmPopup;
    std::string _uiNotificationText;

    friend void from_json(const nlohmann::json& j, FactoryPrefab& f);

private:
    static engine::TemplateRef named(const std::string& name) { return RequiredTemplate("FactoryPrefab", name); }
};

}  // namespace OnVantel
}  // namespace Game
