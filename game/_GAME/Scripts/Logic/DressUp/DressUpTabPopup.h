#pragma once
// The tab preview popup: the type's selected icon and a few of its costumes in random order.

#include <vector>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace Game {

class DressUpTabPopup : public Vantel::MonoCached {
public:
    static constexpr float PreviewScale = 0.28f;

    // Fills the roots in order with copies of shuffled costumes of the type; roots left over hide.
    void Contruct(CostumeType type);

    // Designer fields.
    engine::Handle<engine::Image> _imgTabIcon;
    std::vector<engine::Handle<engine::Transform>> _itemRoots;
};

}  // namespace Game
