/*
 * Sets up the puzzle's saved progress and converts it to and from JSON, using the same two keys
 * both ways.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"

#include <nlohmann/json.hpp>

namespace Game {

void DataRoomSort::Init() {
    DataBlock::Init();
    // The static accessors dereference these optionals unchecked, so both need a value first.
    framework::EnsureValue(_index, 0);
    framework::EnsureValue(_tutorial, false);
}

void to_json(nlohmann::json& j, const DataRoomSort& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_index", d._index);
    framework::WriteField(j, "_tutorial", d._tutorial);
}

void from_json(const nlohmann::json& j, DataRoomSort& d) {
    framework::ReadField(j, "_index", d._index);
    framework::ReadField(j, "_tutorial", d._tutorial);
}

}  // namespace Game
