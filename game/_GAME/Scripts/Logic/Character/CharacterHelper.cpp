/*
 * Edits the outfit list held by DataAlbum in place, so the methods all work on the same data;
 * removing an entry moves the later ones down one index.
 */
#include "_GAME/Scripts/Logic/Character/CharacterHelper.h"

#include "_GAME/Scripts/Data/DataAlbum.h"

namespace Game {

void CharacterHelper::Add() { DataAlbum::datas().emplace_back(); }

int CharacterHelper::GetCount() { return static_cast<int>(DataAlbum::datas().size()); }

void CharacterHelper::Remove(int index) {
    auto& datas = DataAlbum::datas();
    if (index >= 0 && index < static_cast<int>(datas.size())) datas.erase(datas.begin() + index);
}

void CharacterHelper::SetCurrent(int index) { DataAlbum::setIndex(index); }

}  // namespace Game
