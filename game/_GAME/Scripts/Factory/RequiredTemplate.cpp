/*
 * Turns a failed template lookup into an exception that names both the asset and the template, so
 * callers can dereference the result unchecked.
 */
#include "_GAME/Scripts/Factory/RequiredTemplate.h"

#include "engine/core/engine.h"

namespace Game {

engine::TemplateRef RequiredTemplate(std::string_view asset, const std::string& name) {
    auto prefab = engine::Template::find(name);
    if (!prefab) throw engine::NullReferenceError(std::string(asset) + ": no template named '" + name + "'");
    return prefab;
}

}  // namespace Game
