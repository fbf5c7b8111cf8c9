/*
 * Makes its own copy of the costume's template, since taking the shared one from
 * CostumePrefabManager would pull the preview out of its grid cell.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpCostumeUnlock.h"

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/core.h"

namespace Game {

void DressUpCostumeUnlock::Construct(Costume* costume) {
    if (!costume || !costume->prefab() || !_root) return;
    costume->prefab()->instantiate(_root.get(), false);
}

}  // namespace Game
