/*
 * Converts a room label to and from JSON; on reading, an absent or null text or coordinate leaves
 * that field as it was.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockName.h"

#include <nlohmann/json.hpp>

namespace Game::RoomSort {

void to_json(nlohmann::json& j, const BlockName& b) {
    j = nlohmann::json{{"Name", b.Name}, {"Center", b.Center}, {"Coord1", b.Coord1}, {"Coord2", b.Coord2}};
}

void from_json(const nlohmann::json& j, BlockName& b) {
    if (auto it = j.find("Name"); it != j.end() && !it->is_null()) it->get_to(b.Name);
    // Only an absent key becomes true; null is not skipped here.
    b.Center = j.value("Center", true);
    if (auto it = j.find("Coord1"); it != j.end() && !it->is_null()) it->get_to(b.Coord1);
    if (auto it = j.find("Coord2"); it != j.end() && !it->is_null()) it->get_to(b.Coord2);
}

}  // namespace Game::RoomSort
