/*
 * Keeps one preview object per costume in a map keyed by the costume pointer, instantiating it on
 * the first request and handing out that same object afterwards.
 */
#include "_GAME/Scripts/Logic/Costume/CostumePrefabManager.h"

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace Game {

engine::GameObject* CostumePrefabManager::Get(Costume* costume) {
    if (!costume) return nullptr;
    auto& copy = _dict[costume];
    // An empty handle covers both a fresh map entry and a destroyed copy. A missing template
    // leaves the entry empty, so the next call tries again.
    if (!copy) {
        if (!costume->prefab()) {
            engine::Log::error(fmt::format("CostumePrefabManager: the costume '{}' has no template", costume->skin()));
            return nullptr;
        }
        copy = costume->prefab()->instantiate(transformCached());
    }
    copy->setActive(true);
    return copy.get();
}

}  // namespace Game
