/*
 * Converts dialogue lines to and from JSON; the collecting asset is only read.
 */
#include "_Scriptable/DialogueData.h"

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"

void from_json(const nlohmann::json& j, DialogueText& line) {
    line.name = records::field<std::string>(j, "name");
    line.text = records::field<std::string>(j, "text");
}

// Writes the same two keys that from_json reads, so a line survives a round trip; change both
// together.
void to_json(nlohmann::json& j, const DialogueText& line) {
    j = {{"name", line.name}, {"text", line.text}};
}

void from_json(const nlohmann::json& j, DialogueData& data) {
    // An entry that is not an object becomes a line with two empty strings.
    data.listDialogueData = records::field<std::vector<DialogueText>>(j, "listDialogueData");
    data.listMissionTxt = records::field<std::vector<DialogueText>>(j, "listMissionTxt");
}
