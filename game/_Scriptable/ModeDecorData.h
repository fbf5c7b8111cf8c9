#pragma once
// The decoration shop's price list of one prop class: row n prices prop n of that class.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/Data/ItemData.h"
#include "engine/resources/resources.h"

class ModeDecorData : public engine::Asset {
public:
    // Makes every row's id its index and its class the asset's class. Hand-typed ids and classes
    // never survive, so a row always prices the prop at its own position.
    void OnValidate();

    Zet::PropClass type = Zet::PropClass::Tile;
    std::vector<Zet::ItemData> datas;
};

// Reading an asset counts as editing it: the rows are validated as they are read.
void from_json(const nlohmann::json& j, ModeDecorData& data);
