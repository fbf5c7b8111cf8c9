#pragma once
// The decoration scene's controller: rebuilds every room from the saved layouts, spawns what the
// shop sends, keeps the placed props and the prop being edited, switches rooms and saves.

#include <map>
#include <string>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/DataManager.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class LocalizedLabel;
class Text;
}  // namespace engine
class EventManager;
class Props;
class Room;

class DecorManager : public engine::Component {
public:
    // The scene's controller, null when there is none.
    static DecorManager* instance();

    // The data store's layouts, one per room in house order (the same records).
    std::vector<DataManager::RoomData>* roomDatas = nullptr;
    // The prop being edited (picked or spawned, not yet placed), or none.
    engine::Handle<engine::GameObject> currentObject;
    // Template of a prop's option panel.
    engine::TemplateRef decorCanvas;
    // The room shown.
    engine::Handle<Room> room;
    // 0 bedroom, 1 bathroom, 2 living room, 3 dining room.
    std::vector<engine::Handle<Room>> listRoom;
    engine::Handle<engine::Text> roomName;
    // Shows the room title term.
    engine::Handle<engine::LocalizedLabel> localize;
    // The placed props of all rooms.
    std::vector<engine::Handle<engine::GameObject>> listObjects;
    std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> objectDictionary;
    // Spawn memory: the floor cell of the last dropped prop; (0, 0, 0) = none.
    engine::Vec3Int curPos;
    // Spawn memory of wall props: where the last one was dropped; (0, 0, 0) = none.
    engine::Vec3 wallcurPos;
    // Nothing is unsaved.
    bool save = true;
    engine::TemplateRef clickEff;
    engine::TemplateRef placeEff;
    // The decoration tutorial is pending.
    bool tut = false;

    // The spawn cell when the tutorial is pending and nothing was dropped yet.
    static constexpr engine::Vec3Int TutorialCell{6, 5, 0};

    // Hub handlers.
    void InstantiateDecorOption(Zet::PropClass pClass, int id);
    void ChooseObject(engine::GameObject* obj);
    void Drop();
    void Rotate();
    void Clear();
    void ClearAll();
    void PlacedObject();
    void ChangeRoom(int id);
    void CleanTrash();
    void Save();

    void RoomInit();
    void Load();
    void LoadPropData(Room& room, Zet::PropClass pClass, int id, int layer, int rotate, float x, float y, float z);

    // The prop on the current object, or null.
    Props* currentProp() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void EnableAll();
    void Forget(engine::GameObject* object);
    bool InRoom(const Room& r, engine::GameObject* object) const;
    engine::Handle<EventManager> hub_;
};
