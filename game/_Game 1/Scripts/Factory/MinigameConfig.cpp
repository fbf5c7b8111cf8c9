/*
 * Fills one menu entry from its JSON object, with ID 0 when that field is absent.
 */
#include "_Game 1/Scripts/Factory/MinigameConfig.h"

#include "_Scriptable/RecordJson.h"

namespace Game {

void from_json(const nlohmann::json& j, MinigameConfig& c) {
    c.ID = records::field(j, "ID", 0);
    c.Name = records::field<std::string>(j, "Name");
    c.SprIcon = records::spriteOf(records::member(j, "SprIcon"));
    // Needs Name already read, as the log label includes it.
    c.Prefab = records::templateNamed(records::member(j, "Prefab"), "MinigameConfig " + c.Name);
}

}  // namespace Game
