#pragma once
// The dialogue box of the home scene: a touched mission character's lines typed one step at a
// time with the speaking side lit, then, for a character that offers a mission, the mission popup
// whose start button plays that character's cleaning level.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "_Scriptable/DialogueData.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class LocalizedLabel;
class Text;
class Transform;
}  // namespace engine
namespace Game {
class Character;
}
class ModeLevelData;
class NPCsUtilitis;

class DialogueMissionManager : public engine::Component {
public:
    static DialogueMissionManager* instance();

    std::vector<std::shared_ptr<ModeLevelData>> levelDatas;
    engine::Handle<engine::Transform> canvas;
    // Full-screen backdrop with an image and a button.
    engine::Handle<engine::Image> bg;
    // The mission popup; its children 0 and 1 are animated.
    engine::Handle<engine::Transform> popup;
    engine::Handle<engine::LocalizedLabel> missionName;
    engine::Handle<engine::Image> preview;
    engine::Handle<engine::Button> nextBtn;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> playerTag;
    engine::Handle<Game::Character> playerAvt;
    engine::Handle<engine::Graphic> playerRend;
    engine::Handle<engine::GameObject> npcTag;
    engine::Handle<Game::Character> npcAvt;
    engine::Handle<engine::Graphic> npcRend;

    Game::CostumeSet costumeSet;
    engine::Handle<NPCsUtilitis> curNpc;
    bool isMission = false;
    std::vector<DialogueText> currentMission;
    int currentTextIndex = 0;
    engine::RoutineHandle typingCoroutine;
    bool isTyping = false;
    // Seconds per typed step.
    float typingSpeed = 0.05f;

    // The event hub's npcPick; the lines it passes are not used.
    void InitDialogue(Game::CostumeSet& skin, bool isMission, NPCsUtilitis* npc, const std::vector<DialogueText>& lines);
    // The next button: completes the typing line, else types the next, else ends the dialogue.
    void HandleDialogue();
    void StartMission();
    void PopOut();

    // Lines "name: text", split at the first colon, trimmed; lines without a colon are skipped.
    static std::vector<DialogueText> ParseDialogue(std::string_view dialogue);
    void ResetUI();
    void StartTyping();
    void ShowFullText(const std::string& line);
    void SetPlayerTalking(bool player);
    void SetTalking(bool playerSide);
    void EndDialogue();
    void PopUp();
    void SortLevelById(const std::optional<std::string>& order);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine Type(std::string line);
    void KillPopupTweens();

    engine::Tween canvasScale_, bgFade_, child0_, child1_;
};

// Nothing uses it; it only makes itself known.
class DialogueManager : public engine::Component {
public:
    static DialogueManager* instance();

protected:
    void awake() override;
};
