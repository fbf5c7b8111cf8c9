/*
 * Turns the house layout's plans into path curves, walkers and mission characters. The paths are
 * made first and kept by name, because a walker's plan refers to its path by name. Characters come
 * from the home templates, which must be registered before this runs, and are then given their
 * path and outfit or their level spot. The paths marked for the roster are handed back to the
 * caller.
 */
#include "scenes/home_visitors.h"

#include <map>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "scenes/home_layout.h"
#include "scenes/home_missions.h"
#include "scenes/home_templates.h"

namespace scenes {

namespace {

engine::GameObject* spawn(std::string_view name, engine::Transform* parent) {
    return engine::Template::find(std::string(name))->instantiate(parent);
}

// The outfit becomes the figure's base set, which it puts on when it starts.
void wear(NPCsUtilitis& npc, const Game::CostumeSet& outfit) {
    // A visitor without a figure or a skin is left as it is. Both fields are set: the first holds
    // the outfit, the second asks for it to be put on at the start, so this has to happen before
    // the figure starts.
    if (Game::Character* character = npc.character.get())
        if (Game::CharacterSkin* skin = character->skin()) {
            skin->_setBase = outfit;
            skin->_equipSetBaseAtStart = true;
        }
}

}  // namespace

std::vector<engine::Handle<engine::PathCurve>> addVisitors(const HouseLayout& layout, engine::Transform* parent) {
    std::map<std::string, engine::PathCurve*> paths;
    std::vector<engine::Handle<engine::PathCurve>> roster;
    for (const HousePath& plan : layout.paths) {
        // The path objects are made without a parent; only the characters go under `parent`.
        auto* path = engine::GameObject::create(plan.name)->addComponent<engine::PathCurve>();
        path->setPoints(plan.points, plan.closed);
        paths[plan.name] = path;
        if (plan.roster) roster.emplace_back(path);
    }

    for (const HouseWalker& plan : layout.walkers) {
        engine::PathCurve* path = paths[plan.path];
        engine::GameObject* walker = spawn(kWalkerTemplate, parent);
        // Puts the walker on the beginning of its path, so it does not first show at the parent's
        // origin.
        walker->transform()->setPosition(path->getPointAtDistance(0));
        auto* npc = walker->getComponent<NPCsUtilitis>();
        npc->pathCreator = path;
        npc->endOfPathInstruction = plan.end;
        wear(*npc, plan.outfit);
    }

    // Each takes its level record from its spot when the scene starts.
    auto* spots = engine::GameObject::create("Spots");
    for (const HouseMission& plan : layout.missions) {
        engine::GameObject* character = spawn(kMissionCharacterTemplate, parent);
        character->transform()->setPosition(plan.at);
        auto* npc = character->getComponent<NPCsUtilitis>();
        auto level = engine::Resources::load<ModeLevelData>(plan.level);
        if (!level) {
            engine::Log::error("No level record \"" + plan.level + "\" for a mission character");
            // The character has already been spawned and placed, so only its name and its spot are
            // skipped, and the remaining missions are still handled.
            continue;
        }
        character->setName("Mission " + level->cName);
        addMissionSpot(level, npc, plan.spot, spots->transform());
    }
    return roster;
}

}  // namespace scenes
