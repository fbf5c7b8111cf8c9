/*
 * Looks up record fields and turns them into engine objects. templateNamed is the base for names:
 * costumeNamed builds on it, and costumeSetOf calls costumeNamed for each garment and the body
 * colour. A name that cannot be resolved gives null and an error logged under the caller's record
 * label, so one bad entry does not stop the rest of the record.
 */
#include "_Scriptable/RecordJson.h"

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_assets.h"

namespace records {

const nlohmann::json& member(const nlohmann::json& j, const char* key) {
    // Static because the function returns a reference; a found value is a reference into j and
    // stays valid only as long as j does.
    static const nlohmann::json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

engine::TemplateRef templateNamed(const nlohmann::json& name, std::string_view record) {
    if (name.is_null()) return nullptr;
    if (!name.is_string()) {
        engine::Log::error(fmt::format("{}: a template entry is not a name", record));
        return nullptr;
    }
    const auto& templateName = name.get_ref<const std::string&>();
    // An empty name means none, like null, and is not logged.
    if (templateName.empty()) return nullptr;
    auto found = engine::Template::find(templateName);
    if (!found) engine::Log::error(fmt::format("{}: no template '{}'", record, templateName));
    return found;
}

Game::Costume* costumeNamed(const nlohmann::json& name, std::string_view record) {
    auto prefab = templateNamed(name, record);
    if (!prefab) return nullptr;
    // Points at the component on the template's prototype, not on a new instance.
    auto* costume = prefab->prototype()->getComponent<Game::Costume>();
    if (!costume) engine::Log::error(fmt::format("{}: template '{}' carries no costume", record, prefab->name()));
    return costume;
}

engine::SpritePtr spriteOf(const nlohmann::json& j) { return engine::SpriteAssets::fromRecord(j); }

engine::Vec3 vec3Of(const nlohmann::json& j) {
    return {field(j, "x", 0.0f), field(j, "y", 0.0f), field(j, "z", 0.0f)};
}

Game::CostumeSet costumeSetOf(const nlohmann::json& j, std::string_view record) {
    Game::CostumeSet set;
    if (!j.is_object()) return set;
    if (auto it = j.find("_costumes"); it != j.end() && it->is_array())
        for (const auto& name : *it)
            if (Game::Costume* c = costumeNamed(name, record)) set._costumes.push_back(c);
    if (auto it = j.find("_bodyColor"); it != j.end()) set._bodyColor = costumeNamed(*it, record);
    return set;
}

}  // namespace records
