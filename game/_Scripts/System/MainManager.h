#pragma once
// The home scene's house: rebuilds every room from the saved layouts as plain sprites, shows the
// rooms opened so far with the reveal of a newly opened one, and hides the walls that would cover
// the avatar.

#include <map>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/DataManager.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"

namespace engine {
class NavSurface2D;
}
class MainCharacter;
class Props;
class Room;

class MainManager : public engine::Component {
public:
    // The last created manager; null without one.
    static MainManager* instance();

    // Shows room `id` as the newest opened room, with its reveal when "Start Building" is 1.
    void ChangeRoom(int id);
    // Wall visibility for the room the avatar stands in (hub "floorCheck").
    void ChooseRoom(int id);
    // Makes album slot `id` current, adding empty outfits up to it.
    void SetCurrentDressModel(int id);
    // Rebuilds every room's tiles and props from roomDatas.
    void Load();
    // One rebuilt prop: a plain sprite named "<class>-<id>" on engine layer 3.
    void InstantiateObject(Room* room, int pClass, int id, int layer, int rotate, float x, float y, float z);

    // The position of a room in listRooms; -1 when it is not a house room.
    int RoomIndex(const Room* room) const;

    // Designer fields.
    std::vector<engine::Handle<Room>> listRooms;
    engine::Handle<MainCharacter> character;
    engine::TemplateRef effect;
    engine::Handle<engine::NavSurface2D> Surface2D;

    // Copied from the data store at start.
    std::vector<DataManager::RoomData> roomDatas;
    std::map<Zet::PropClass, std::vector<Props*>> propDictionary;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void Init();
    void LoadResource();
    void Reveal(int id);

    engine::Sequence _reveal;
};
