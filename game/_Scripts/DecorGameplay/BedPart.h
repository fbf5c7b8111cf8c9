#pragma once
// A sub-picture of a prop that stays a fixed number of orders above its parent's picture.

#include "engine/core/object.h"

class BedPart : public engine::Component {
public:
    // Designer-set: orders above the parent's picture.
    int addLayer = 1;

    void SortLayer();

protected:
    // Re-sorts every frame, so the part follows its prop through drags and drops.
    void update() override { SortLayer(); }
};
