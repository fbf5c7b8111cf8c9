#pragma once
// The missions of "MainScene": the dialogue box with its two portraits, the mission popup, and one
// spot per level record where its finished room appears once the level is won.

#include <memory>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class DialogueMissionManager;
class MainSceneSpot;
class ModeLevelData;
class NPCsUtilitis;

namespace scenes {

// Names of the controls a player presses.
inline constexpr std::string_view kDialogueNextButton = "DialogueNext";
inline constexpr std::string_view kMissionStartButton = "MissionStart";
inline constexpr std::string_view kMissionCloseButton = "MissionClose";

// The dialogue box and the mission popup on the screen.
DialogueMissionManager* addMissionDialogue(engine::RectTransform* screen);

// A spot at `at` under `parent` for the level: floor and wall tile maps of its own, the parent of
// the rebuilt room, and `npc`, which takes its record from the spot when the scene starts.
MainSceneSpot* addMissionSpot(std::shared_ptr<ModeLevelData> level, NPCsUtilitis* npc, engine::Vec3 at, engine::Transform* parent);

}  // namespace scenes
