#pragma once
// Reading the fields designer records share: named templates and costumes, generated sprites,
// vectors and outfit sets. A field of the wrong kind reads as its default.

#include <string_view>

#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace Game {
class Costume;
}

namespace records {

// The registered template of that name; null for null, and null (logged as an error naming the
// record) for a name with no template.
engine::TemplateRef templateNamed(const nlohmann::json& name, std::string_view record);
// The catalogue costume of a costume preview template's name; null (logged) like templateNamed,
// and also when the template carries no costume.
Game::Costume* costumeNamed(const nlohmann::json& name, std::string_view record);
// A sprite without image data from {"name", "width", "height"} (pixels, 100 by default); null otherwise.
engine::SpritePtr spriteOf(const nlohmann::json& j);
// {"x", "y", "z"}; missing components are 0.
engine::Vec3 vec3Of(const nlohmann::json& j);
// {"_costumes": [names], "_bodyColor": name}, as in the costume catalogue.
Game::CostumeSet costumeSetOf(const nlohmann::json& j, std::string_view record);

// The value at the key; null when it is missing or j is not an object.
const nlohmann::json& member(const nlohmann::json& j, const char* key);

// The value at the key as a T, or the default when it is missing or of another kind.
template <class T>
T field(const nlohmann::json& j, const char* key, T fallback = T{}) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

}  // namespace records
