/*
 * Stores an outfit as an object with one list; loading clears first, so an absent or null list
 * leaves the outfit empty.
 */
#include "_GAME/Scripts/Logic/Album/AlbumData.h"

#include <nlohmann/json.hpp>

namespace Game {

void to_json(nlohmann::json& j, const AlbumData& a) { j = nlohmann::json{{"_costumes", a._costumes}}; }

void from_json(const nlohmann::json& j, AlbumData& a) {
    a._costumes.clear();
    if (auto it = j.find("_costumes"); it != j.end() && !it->is_null()) it->get_to(a._costumes);
}

}  // namespace Game
