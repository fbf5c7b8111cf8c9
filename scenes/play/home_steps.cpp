/*
 * Checks the home scene on arrival and again after decorating, and supplies homeReady, the wait
 * that the steps played at home begin with. Arrival insists on the avatar standing on the nav mesh
 * and reports the rest as a summary line. The return step takes the prop text left in play.notes
 * by the decoration step and looks for a rebuilt item with the same name and position.
 */
#include "scenes/play/home_steps.h"

#include <fmt/format.h>

#include <string>

#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/System/ItemRoom.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "scenes/home_scene.h"

namespace scenes {

namespace {

// Gives the indexes of the active rooms, such as "0, 2" when the middle one of three is hidden.
// Empty slots are skipped but keep their index.
std::string shownRooms(const MainManager& house) {
    std::string text;
    for (std::size_t i = 0; i < house.listRooms.size(); ++i)
        if (house.listRooms[i] && house.listRooms[i]->gameObject()->activeSelf()) text += (text.empty() ? "" : ", ") + std::to_string(i);
    return text;
}

class HomeArrival : public PlayStep {
public:
    std::string name() const override { return "home"; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeReady(play);
        // Used unchecked because homeReady ends only once an instance exists.
        MainManager* house = MainManager::instance();
        MainCharacter* avatar = house->character.get();
        if (!avatar || !avatar->agent || !avatar->agent->isOnNavMesh()) {
            play.fail("the avatar is not on the nav mesh");
            co_return;
        }
        int props = 0;
        for (const auto& room : house->listRooms)
            if (room) props += static_cast<int>(room->gameObject()->getComponentsInChildren<ItemRoom>(true).size());
        int walkers = 0;
        std::string missions;
        for (NPCsUtilitis* npc : engine::findObjectsOfType<NPCsUtilitis>()) {
            if (npc->npcType == Zet::NPC::Moving) ++walkers;
            // A mission character without a level is listed with level -1.
            if (npc->npcType == Zet::NPC::Base) missions += fmt::format("{}{} (level {})", missions.empty() ? "" : ", ", npc->cName, npc->level ? npc->level->id : -1);
        }
        // These values are only reported: a missing roster or an empty mission list does not fail
        // the step.
        play.say(fmt::format("rooms shown: {}; {} rebuilt props; avatar in room {}; {} walkers; missions: {}; roster {}", shownRooms(*house),
                             props, house->RoomIndex(avatar->room.get()), walkers, missions, NpcManager::Instance() ? "ready" : "missing"));
    }
};

class HomeReturn : public PlayStep {
public:
    std::string name() const override { return "home again"; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeReady(play);
        // Reading an absent key yields an empty string, which has no space and so fails just
        // below.
        const std::string moved = play.notes[kMovedPropNote];
        const auto space = moved.find(' ');
        if (space == std::string::npos) {
            play.fail("the decoration step saved no moved prop");
            co_return;
        }
        // From "<class>-12 (1.000, 2.000, 0.000)" this keeps "<class>-12", the object name to look
        // for.
        const std::string object = moved.substr(0, space);
        for (ItemRoom* item : engine::findObjectsOfType<ItemRoom>(true)) {
            if (item->gameObject()->name() != object) continue;
            const engine::Vec3 at = item->transform()->position();
            const std::string here = fmt::format("{} ({:.3f}, {:.3f}, {:.3f})", object, at.x, at.y, at.z);
            play.say("rebuilt " + here);
            // Comparing texts compares positions to three decimals: 1.2501 and 1.2504 both print
            // as 1.250 and match. The first item of that name decides the result.
            if (here != moved) play.fail("saved as " + moved);
            co_return;
        }
        play.fail("no rebuilt " + object);
    }
};

}  // namespace

// The order matters: the scene must be active before its curtain and house are looked at. The wait
// has no limit of its own; the running step's timeout bounds it.
engine::Routine homeReady(PlayThrough& play) {
    co_await play.scene(std::string(kHomeScene));
    co_await PlayThrough::curtainLifted();
    auto built = [] {
        MainManager* house = MainManager::instance();
        // The house is looked up afresh at each check, so no pointer from a replaced scene is
        // kept. A mesh that is being rebuilt does not count as ready.
        return house && house->Surface2D && house->Surface2D->hasMesh() && !house->Surface2D->isBuilding();
    };
    co_await PlayThrough::until(built);
}

std::unique_ptr<PlayStep> homeArrivalStep() { return std::make_unique<HomeArrival>(); }
std::unique_ptr<PlayStep> homeReturnStep() { return std::make_unique<HomeReturn>(); }

}  // namespace scenes
