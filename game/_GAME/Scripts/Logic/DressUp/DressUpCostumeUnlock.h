#pragma once
// The popup shown after a costume is unlocked: a copy of the costume's preview.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"

namespace Game {

class Costume;

class DressUpCostumeUnlock : public Vantel::MonoCached {
public:
    // Places a copy of the costume's preview object under the root.
    void Construct(Costume* costume);

    // Designer field.
    engine::Handle<engine::Transform> _root;
};

}  // namespace Game
