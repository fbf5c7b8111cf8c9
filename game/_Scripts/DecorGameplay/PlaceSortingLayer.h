#pragma once
// A container of one surface's cell markers; gives every marker its sorting order once, when it is
// created. Placed props take their own order from these (see Props::SortLayer).

#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/object.h"

class PlaceSortingLayer : public engine::Component {
public:
    // Designer-set.
    Zet::PlaceType placeType = Zet::PlaceType::Floor;
    // The markers: the direct children, in sibling order.
    std::vector<engine::Transform*> pos;

    // Floor: rows by world y to the hundredth (halves to even), base 20, each row 6 x its size
    // above the last; wall: 5 + 2i; table: nothing.
    void SortingLayer();

protected:
    void awake() override;
};
