#include "_GAME/Scripts/Factory/FactoryPrefab.h"

#include "engine/core/engine.h"

namespace Game {
inline namespace OnVantel {

engine::TemplateRef FactoryPrefab::named(const std::string& name) {
    auto prefab = engine::Template::find(name);
    if (!prefab) throw engine::NullReferenceError("FactoryPrefab: no template named '" + name + "'");
    return prefab;
}

}  // namespace OnVantel
}  // namespace Game
