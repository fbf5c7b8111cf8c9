#pragma once
// Dialogue lines: one speaker line, and the designer asset that collects dialogue and mission lines.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/resources.h"

struct DialogueText {
    std::string name;
    std::string text;

    bool operator==(const DialogueText&) const = default;
};

class DialogueData : public engine::Asset {
public:
    std::vector<DialogueText> listDialogueData;
    std::vector<DialogueText> listMissionTxt;
};

// Missing fields read as their defaults.
void from_json(const nlohmann::json& j, DialogueText& line);
void to_json(nlohmann::json& j, const DialogueText& line);
void from_json(const nlohmann::json& j, DialogueData& data);
