/*
 * Builds one button per extra outfit and keeps three lists in step: the buttons, the characters
 * set loose and their ids, which go to the settings under "npc" after a change. Ids count from 0
 * and sit one below CostomeIndex, so id 2 belongs to slot 3. start has to build the buttons before
 * it restores the stored ids, because the restore walks the button list. InstantiateNPC hides a
 * button and ResetBtn shows it again, while adding an outfit leads away to the dress-up scene.
 */
#include "_Scripts/NPC/NpcManager.h"

#include <algorithm>
#include <string>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterHelper.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcUIButton.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/path/path_curve.h"
#include "engine/render/animator.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace {

struct RosterStatics {
    engine::Handle<NpcManager> instance;
};

RosterStatics& statics() { return engine::Engine::current().perRun<RosterStatics>(); }

void setCameraDragging(bool dragging) {
    if (MainSceneCamera* camera = MainSceneCamera::instance()) camera->isDragging = dragging;
}

}  // namespace

NpcManager* NpcManager::Instance() { return statics().instance.get(); }

void NpcManager::awake() { statics().instance = this; }

void NpcManager::onDestroy() {
    // A newer roster may have registered in awake before this one is destroyed; the test keeps the
    // old one from wiping the new one's entry.
    if (statics().instance.get() == this) statics().instance = nullptr;
}

void NpcManager::start() {
    const int count = Game::CharacterHelper::GetCount();
    // The add button's first child is hidden exactly when AddNewCostume would skip the ad, that
    // is, at a count of 1 or less.
    if (count <= 1 && AddNewNpc && AddNewNpc->transform()->childCount() > 0)
        AddNewNpc->transform()->getChild(0)->gameObject()->setActive(false);

    // Slot 0 gets no button, so slot i lands at index i - 1: a count of 4 gives buttons 0 to 2 for
    // slots 1 to 3.
    for (int i = 1; i < count; ++i) {
        if (!btnPrefab || !content) break;
        engine::GameObject* made = btnPrefab->instantiate(content->transform());
        // Pushed even when the copy has no Button, so that list indices go on matching ids; later
        // uses test the entry for null.
        charBtn.push_back(made->getComponent<engine::Button>());
        if (auto* button = made->getComponent<NpcUIButton>()) button->id = static_cast<int>(charBtn.size()) - 1;
        engine::Transform* face = made->transform()->childCount() > 0 ? made->transform()->getChild(0) : nullptr;
        if (auto* character = face ? face->gameObject()->getComponent<Game::Character>() : nullptr) character->Load(i);
    }

    // Runs before the restore below, so it reaches characters already in the list but not those
    // set loose from the stored ids.
    NpcSetBase();
    if (AddNewNpc) AddNewNpc->onClick.add(this, &NpcManager::AddNewCostume);

    if (engine::Prefs::hasKey("npc")) {
        npcId = ConvertStringToList(engine::Prefs::getString("npc"));
        // A copy, because InstantiateNPC works on npcId and saves it while this loop is still
        // matching ids.
        const std::vector<int> stored = npcId;
        // Walking the buttons rather than the stored ids skips ids without a button and handles a
        // repeated id once: "0/2/2/9/" with four buttons sets loose 0 and 2.
        for (int id = 0; id < static_cast<int>(charBtn.size()); ++id) {
            if (std::find(stored.begin(), stored.end(), id) == stored.end()) continue;
            InstantiateNPC(id, static_cast<float>(engine::Random::range(-10, 10)),
                           static_cast<float>(engine::Random::range(0, 20)));
        }
    } else {
        engine::Prefs::setString("npc", "");
    }
}

void NpcManager::InstantiateNPC(int id, float x, float y) {
    const bool out = std::any_of(npc.begin(), npc.end(), [id](const engine::Handle<NPCsUtilitis>& c) {
        return c && c->CostomeIndex == id + 1;
    });
    if (!out && npcPrefab) {
        engine::GameObject* made = npcPrefab->instantiate({x, y, 0}, engine::Quat::identity(), parent.get());
        if (auto* character = made->getComponent<NPCsUtilitis>()) {
            character->CostomeIndex = id + 1;
            if (!path.empty()) character->pathCreator = path[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(path.size())))];
            character->removeBtn = removeBtn;
            npc.push_back(character);
        }
        // During a restore the id is already in npcId from the stored text; the search keeps it
        // from being listed and saved twice.
        if (std::find(npcId.begin(), npcId.end(), id) == npcId.end()) npcId.push_back(id);
    }
    if (id >= 0 && id < static_cast<int>(charBtn.size()) && charBtn[static_cast<std::size_t>(id)])
        charBtn[static_cast<std::size_t>(id)]->gameObject()->setActive(false);
    Save();
    // Ends the drag state that NpcUIButton::MouseDown began, so the camera can pan again.
    setCameraDragging(false);
}

void NpcManager::ResetBtn(int id) {
    engine::Log::info(std::to_string(id));
    if (id >= 0 && id < static_cast<int>(charBtn.size()) && charBtn[static_cast<std::size_t>(id)])
        charBtn[static_cast<std::size_t>(id)]->gameObject()->setActive(true);
    auto it = std::find_if(npc.begin(), npc.end(), [id](const engine::Handle<NPCsUtilitis>& c) {
        return c && c->CostomeIndex == id + 1;
    });
    // Only the handle leaves the list; the character object is not destroyed here.
    if (it != npc.end()) npc.erase(it);
    npcId.erase(std::remove(npcId.begin(), npcId.end(), id), npcId.end());
    Save();
}

void NpcManager::AddNewCostume() {
    // At a count of 1 only slot 0 exists, so the first extra outfit is added without an ad; from a
    // count of 2 the ad comes first.
    if (Game::CharacterHelper::GetCount() > 1) {
        // The ad's answer can arrive after the scene has gone, so the callback holds a handle it
        // can test instead of a bare pointer.
        engine::Handle<NpcManager> self = this;
        Game::AdsHelper::ShowRewarded(
            [self](bool rewarded) {
                if (rewarded && self) self->AddOutfitAndDress();
            },
            "Main_GameView_BtnAddNpc");
        return;
    }
    AddOutfitAndDress();
}

void NpcManager::AddOutfitAndDress() {
    // Has to come before GetCount() is read below: with four slots after the addition, the model
    // chosen is number 3, the last one.
    Game::CharacterHelper::Add();
    if (MainManager* manager = MainManager::instance())
        manager->SetCurrentDressModel(Game::CharacterHelper::GetCount() - 1);
    // The dress-up scene behind the curtain; a scene without one loads it at once.
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Dress));
    else if (EventManager* hub = EventManager::instance()) hub->LoadingDress();
}

void NpcManager::StartDrag(bool enable) {
    if (content) content->setEnabled(enable);
}

void NpcManager::CloseCharButton() {
    setCameraDragging(false);
    if (btn_Character) btn_Character->crossFadeInFixedTime("Close", 0);
}

void NpcManager::NpcSetBase() {
    for (const auto& character : npc) {
        if (!character || !character->character) continue;
        if (Game::CharacterSkin* skin = character->character->skin()) skin->EquipBase(true);
    }
}

void NpcManager::Save() { engine::Prefs::setString("npc", ConvertListToString(npcId)); }

std::vector<int> NpcManager::ConvertStringToList(std::string_view text) { return DataManager::ConvertStringToList(text); }

std::string NpcManager::ConvertListToString(const std::vector<int>& ids) { return DataManager::ConvertListToString(ids); }
