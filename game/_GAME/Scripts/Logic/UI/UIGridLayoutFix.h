#pragma once
// Fits the grid layout on its object to as many columns as its width holds, centred.

#include "Vantel/Runtime/Mono/MonoCached.h"

namespace Game {

class UIGridLayoutFix : public Vantel::MonoCached {
public:
    // Columns n: the most (at least 1) with n cells, n - 1 spacings and 10 units to spare inside
    // the width; left and right padding share the rest, rounded half to even.
    void Fix();

protected:
    void start() override { Fix(); }
};

}  // namespace Game
