#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/Coordinate.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

namespace Game::RoomSort {

void to_json(nlohmann::json& j, const Coordinate& c) { j = nlohmann::json{{"I", c.I}, {"J", c.J}}; }

void from_json(const nlohmann::json& j, Coordinate& c) {
    c.I = engine::numberOr(j, "I", 0);
    c.J = engine::numberOr(j, "J", 0);
}

}  // namespace Game::RoomSort
