#pragma once
// The saved block of the player's outfits and the current one.

#include <string_view>
#include <vector>

#include "Vantel/Runtime/Data/LDataBlock.h"
#include "_GAME/Scripts/Logic/Album/AlbumData.h"

namespace Game {

class DataAlbum : public Vantel::LDataBlock<DataAlbum> {
public:
    static std::string_view FullName() { return "Game.DataAlbum"; }

    static std::vector<AlbumData>& datas();
    // The current outfit entry; stored as given (readers clamp it).
    static int index();
    static void setIndex(int index);

private:
    std::vector<AlbumData> _datas;
    int _index = 0;

    friend void to_json(nlohmann::json& j, const DataAlbum& d);
    friend void from_json(const nlohmann::json& j, DataAlbum& d);
};

}  // namespace Game
