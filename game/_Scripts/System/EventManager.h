#pragma once
// The per-scene event hub of the home game and its modes, and the six scene loaders the loading
// curtain calls once it is down.

#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "_Scriptable/DialogueData.h"
#include "_Scripts/Data/Enums.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class DraggableObject;
class NPCsUtilitis;

// Every event can also be raised by raising its list directly; the effect is the same. Callbacks
// run in the order added; ones added or removed during a raise count from the next raise.
class EventManager : public engine::Component {
public:
    // The first live hub created; a hub of an unloaded scene counts as absent. Null without one.
    static EventManager* instance();

    // Scene loaders: each raises its event, then replaces the scene with the named one.
    void LoadingMain();     // "MainScene"
    void LoadingDecor();    // "DecorScene"
    void LoadingDress();    // "Game"
    void LoadingLevel();    // "LevelScene"
    void LoadingCleaner();  // "CleanerScene"
    void LoadingPuzzle();   // "RoomSort"

    void LoadingSFX() { loadingSfx.raise(); }
    void OpenRoom() { openRoom.raise(); }
    // The prop picked up.
    void Drag(engine::GameObject* prop) { drag.raise(prop); }
    void Drop() { drop.raise(); }
    void OpenWallCanvas() { openWallCanvas.raise(); }
    void CloseOptionCanvas() { closeOptionCanvas.raise(); }
    void IncreaseProgress() { increaseProgress.raise(); }
    // The new phase, as a Zet::GameplayPhase number.
    void NextPhase(int phase) { nextPhase.raise(phase); }
    void ChooseOption(int option) { chooseOption.raise(option); }
    void SaveOption(int option) { saveOption.raise(option); }
    void ChooseObject(engine::GameObject* object) { chooseObject.raise(object); }
    void Rotate() { rotate.raise(); }
    void Clear() { clear.raise(); }
    void ClearAll() { clearAll.raise(); }
    void Place() { place.raise(); }
    void OffCanvas() { offCanvas.raise(); }
    void Save() { save.raise(); }
    void TabClick(Zet::PropClass propClass) { tabClick.raise(propClass); }
    void ItemButtonClick(Zet::PropClass propClass, int id) { itemBtnClick.raise(propClass, id); }
    // The room index.
    void FloorCheck(int room) { floorCheck.raise(room); }
    void ChangeRoom(int room) { changeRoom.raise(room); }
    void TrashClick() { trashClick.raise(); }
    // The shop button that was pressed.
    void NotEnoughMoney(engine::GameObject* button) { notEnoughMoney.raise(button); }
    void OpenDialouge(int id) { dialogue.raise(id); }
    void ClearAllTrash() { clearAllTrash.raise(); }
    void OpenTile() { openTile.raise(); }
    void OpenPaint() { openPaint.raise(); }
    void PickObject(DraggableObject* object) { pickObject.raise(object); }
    void UnPickObject() { unPickObject.raise(); }
    void CleanModeDone() { cleanModeDone.raise(); }
    // A visiting character was touched: its outfit, whether its mission is ready, the character
    // and its mission lines.
    void ChooseNPC(Game::CostumeSet& skin, bool isMission, NPCsUtilitis* character, const std::vector<DialogueText>& lines) {
        npcPick.raise(skin, isMission, character, lines);
    }
    void RewardAddGem(int gems) { addGem.raise(gems); }
    void RewardProp() { rewardProp.raise(); }

    engine::Event<> loadingMain;
    engine::Event<> loadingDecor;
    engine::Event<> loadingDress;
    engine::Event<> loadingLevel;
    engine::Event<> loadingCleaner;
    engine::Event<> loadingPuzzle;
    engine::Event<> loadingSfx;
    engine::Event<> openRoom;
    engine::Event<engine::GameObject*> drag;
    engine::Event<> drop;
    engine::Event<> openWallCanvas;
    engine::Event<> closeOptionCanvas;
    engine::Event<> increaseProgress;
    engine::Event<int> nextPhase;
    engine::Event<int> chooseOption;
    engine::Event<int> saveOption;
    engine::Event<engine::GameObject*> chooseObject;
    engine::Event<> rotate;
    engine::Event<> clear;
    engine::Event<> clearAll;
    engine::Event<> place;
    engine::Event<> offCanvas;
    engine::Event<> save;
    engine::Event<Zet::PropClass> tabClick;
    engine::Event<Zet::PropClass, int> itemBtnClick;
    engine::Event<int> floorCheck;
    engine::Event<int> changeRoom;
    engine::Event<> trashClick;
    engine::Event<engine::GameObject*> notEnoughMoney;
    engine::Event<int> dialogue;
    engine::Event<> clearAllTrash;
    engine::Event<> openTile;
    engine::Event<> openPaint;
    engine::Event<DraggableObject*> pickObject;
    engine::Event<> unPickObject;
    engine::Event<> cleanModeDone;
    engine::Event<Game::CostumeSet&, bool, NPCsUtilitis*, const std::vector<DialogueText>&> npcPick;
    engine::Event<int> addGem;
    engine::Event<> rewardProp;

protected:
    // The first live hub keeps the instance; a later one stays inert.
    void awake() override;
};
