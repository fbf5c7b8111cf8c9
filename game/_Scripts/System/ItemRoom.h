#pragma once
// Marks a prop that the home scene rebuilt from a saved layout: its class and stored side.

#include "_Scripts/Data/Enums.h"
#include "engine/core/object.h"

class ItemRoom : public engine::Component {
public:
    Zet::PropClass pClass = Zet::PropClass::Tile;
    // The stored side, 0 to 3: odd sides are mirrored.
    int flip = 0;
};
