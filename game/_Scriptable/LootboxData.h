#pragma once
// The contents of the two reward reels: candidate decor props and candidate costumes.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/template.h"
#include "engine/resources/resources.h"

namespace Game {
class Costume;
}

class LootboxData : public engine::Asset {
public:
    // Decor prop templates (each carries a Props component).
    std::vector<engine::TemplateRef> props;
};

class DressLootboxData : public engine::Asset {
public:
    // Catalogue costumes; they live for the run.
    std::vector<Game::Costume*> costumes;
};

// Names that match no template or costume are logged and left out.
void from_json(const nlohmann::json& j, LootboxData& data);
void from_json(const nlohmann::json& j, DressLootboxData& data);
