/*
 * Hands out the outfit list and current index of the shared album instance, and saves both as one
 * JSON object.
 */
#include "_GAME/Scripts/Data/DataAlbum.h"

namespace Game {

// Callers edit the saved list in place; growing it can invalidate references to its entries.
std::vector<AlbumData>& DataAlbum::datas() { return instance()._datas; }

int DataAlbum::index() { return instance()._index; }

void DataAlbum::setIndex(int index) { instance()._index = index; }

void to_json(nlohmann::json& j, const DataAlbum& d) {
    j = nlohmann::json::object();
    framework::WriteField(j, "_datas", d._datas);
    framework::WriteField(j, "_index", d._index);
}

void from_json(const nlohmann::json& j, DataAlbum& d) {
    framework::ReadField(j, "_datas", d._datas);
    framework::ReadField(j, "_index", d._index);
}

}  // namespace Game
