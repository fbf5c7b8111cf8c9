/*
 * Fills a newly created popup for one costume type: sets the icon, then deals shuffled costumes
 * into the designer's roots, adding copies without clearing earlier ones.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpTabPopup.h"

#include <algorithm>

#include "Vantel/Runtime/Extensions/ExtensionsList.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/core.h"

namespace Game {

void DressUpTabPopup::Contruct(CostumeType type) {
    auto& configs = FactoryCostume::typeConfigs();
    if (_imgTabIcon && !configs.empty()) {
        int index = std::clamp(CostumeTypeHelper::IndexOf(type), 0, static_cast<int>(configs.size()) - 1);
        _imgTabIcon->setSprite(configs[static_cast<std::size_t>(index)]._iconSelected);
        _imgTabIcon->setNativeSize();
    }
    std::vector<Costume*> costumes = FactoryCostume::GetCostumesByType(type);
    Vantel::ExtensionsList::Shuffle(costumes);
    std::size_t next = 0;
    // A null root uses up no costume, but a costume that is null or has no prefab still uses up
    // its root, which is left empty. With 2 usable costumes and 3 roots, the third root is hidden.
    for (auto& root : _itemRoots) {
        if (!root) continue;
        if (next < costumes.size()) {
            Costume* costume = costumes[next++];
            if (costume && costume->prefab()) {
                engine::GameObject* copy = costume->prefab()->instantiate(root.get(), false);
                copy->transform()->setLocalScale({PreviewScale, PreviewScale, PreviewScale});
            }
        } else {
            root->gameObject()->setActive(false);
        }
    }
}

}  // namespace Game
