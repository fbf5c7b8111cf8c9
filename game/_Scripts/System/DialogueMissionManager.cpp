/*
 * Runs a character's dialogue from the pick to the start of its mission. The event hub's npcPick
 * lands in InitDialogue, which parses the translated text, opens the canvas and starts typing the
 * first line; presses of the next button then go through HandleDialogue. currentTextIndex points
 * at the line being typed or waiting to be typed and moves on when that line is complete, through
 * Type or ShowFullText. After the last line a mission character gets the popup, and StartMission
 * stores its level and asks for the cleaner scene.
 */
#include "_Scripts/System/DialogueMissionManager.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/Dialogue.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/i18n/localization.h"
#include "engine/i18n/localized_label.h"
#include "engine/store/prefs.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

struct DialogueStatics {
    engine::Handle<DialogueMissionManager> missions;
    engine::Handle<DialogueManager> dialogues;
};

DialogueStatics& statics() { return engine::Engine::current().perRun<DialogueStatics>(); }

// Returns a view into the caller's characters, so the result must not outlive them; blank input
// gives an empty view.
std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A missing parent and an index past the last child both give null, so callers need one check.
engine::Transform* childAt(engine::Transform* parent, int i) {
    return parent && i < parent->childCount() ? parent->getChild(i) : nullptr;
}

// Each part is optional. The silent side is drawn at half brightness, loses its tag and idles.
void lightUp(engine::Graphic* portrait, engine::GameObject* tag, Game::Character* character, bool active) {
    if (portrait) portrait->setColor(active ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
    if (tag) tag->setActive(active);
    Game::CharacterAnimation* animation = character ? character->animationComp() : nullptr;
    if (!animation) return;
    if (active) animation->PlayInteract();
    else animation->PlayIdle();
}

// The name label of a tag is its first child's label.
void nameTag(engine::GameObject* tag, const std::string& name) {
    if (!tag) return;
    if (engine::Transform* label = childAt(tag->transform(), 0))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(name);
}

}  // namespace

DialogueMissionManager* DialogueMissionManager::instance() { return statics().missions.get(); }

void DialogueMissionManager::awake() { statics().missions = this; }

void DialogueMissionManager::start() {
    SortLevelById(Velto::RemoteConfig::CONFIG()->levelSorter);
    // Subscribed and bound whatever the remote order held.
    if (EventManager* hub = EventManager::instance()) hub->npcPick.add(this, &DialogueMissionManager::InitDialogue);
    if (nextBtn) nextBtn->onClick.add(this, &DialogueMissionManager::HandleDialogue);
}

// KillPopupTweens leaves the canvas tween alone, so it is stopped separately here.
void DialogueMissionManager::onDestroy() {
    KillPopupTweens();
    canvasScale_.kill();
}

void DialogueMissionManager::SortLevelById(const std::optional<std::string>& order) {
    if (order) SortLevelsById(levelDatas, *order);
}

// Cuts one line per pass off the front of the view. "1: Wait: stop\n\n2: Ok" gives {"1", "Wait:
// stop"} and {"2", "Ok"}: later colons stay in the text and the blank line is dropped.
std::vector<DialogueText> DialogueMissionManager::ParseDialogue(std::string_view dialogue) {
    std::vector<DialogueText> lines;
    for (;;) {
        const std::size_t newline = dialogue.find('\n');
        const std::string_view line = dialogue.substr(0, newline);
        const std::size_t colon = line.find(':');
        if (!trimmed(line).empty() && colon != std::string_view::npos)
            lines.push_back({std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1)))});
        // The last line has no newline after it, so the end is tested only after that line has
        // been handled.
        if (newline == std::string_view::npos) break;
        dialogue.remove_prefix(newline + 1);
    }
    return lines;
}

void DialogueMissionManager::InitDialogue(Game::CostumeSet& skin, bool mission, NPCsUtilitis* npc, const std::vector<DialogueText>&) {
    // Checked before any state changes, so a refused request leaves the current dialogue as it
    // was.
    if (!npc || !npc->level) {
        engine::Log::error("A dialogue was asked for a character without a level record");
        return;
    }
    curNpc = npc;
    costumeSet = skin;
    isMission = mission;
    ResetUI();
    currentMission = ParseDialogue(engine::Localization::translate(npc->level->dialogueKey));
    currentTextIndex = 0;
    if (playerAvt) playerAvt->Load(0);
    nameTag(playerTag.get(), "Player");
    if (npcAvt)
        if (Game::CharacterSkin* s = npcAvt->skin()) s->EquipSet(costumeSet, true);
    nameTag(npcTag.get(), npc->cName);
    // Holds when the translated text gives no lines: StartTyping then returns early and the
    // player's side stays lit. Otherwise the first line's speaker decides.
    SetTalking(true);
    StartTyping();
}

void DialogueMissionManager::ResetUI() {
    if (text) text->setText("");
    // The old tween must stop before the scale is zeroed, or it would keep writing its own scale
    // over the new opening.
    canvasScale_.kill();
    if (canvas) {
        canvas->gameObject()->setActive(true);
        canvas->setLocalScale({0, 0, 0});
        canvasScale_ = engine::tweens::scale(canvas.get(), 1.0f, 0.75f).setEase(engine::Ease::OutBack);
    }
    if (bg) {
        bg->gameObject()->setActive(true);
        // A fade-out left over from PopOut would end by hiding the backdrop under the new
        // dialogue.
        bgFade_.kill();
        bgFade_ = engine::tweens::fade(bg.get(), 0.75f, 0.75f);
        // PopUp switches this button off, so each new dialogue has to switch it on again.
        if (auto* button = bg->getComponent<engine::Button>()) button->setEnabled(true);
    }
}

void DialogueMissionManager::SetTalking(bool playerSide) {
    lightUp(playerRend.get(), playerTag.get(), playerAvt.get(), playerSide);
    lightUp(npcRend.get(), npcTag.get(), npcAvt.get(), !playerSide);
}

void DialogueMissionManager::SetPlayerTalking(bool player) { SetTalking(player); }

void DialogueMissionManager::StartTyping() {
    if (currentTextIndex >= static_cast<int>(currentMission.size())) return;
    // One typing at a time: a new line never types over one still running.
    if (typingCoroutine) stopRoutine(typingCoroutine);
    const DialogueText& line = currentMission[static_cast<std::size_t>(currentTextIndex)];
    typingCoroutine = startRoutine(Type(line.text));
    // The speaker name "1" means the player; every other name lights the character's side.
    SetTalking(line.name == "1");
}

// The line is taken by value so that it lives in the coroutine across the waits; a reference into
// currentMission could dangle once another dialogue replaces the list.
engine::Routine DialogueMissionManager::Type(std::string line) {
    isTyping = true;
    if (text) text->setText("");
    std::string shown;
    for (std::string_view step : Dialogue::TypingSteps(line)) {
        shown += step;
        if (text) text->setText(shown);
        co_await engine::Wait::seconds(typingSpeed);
    }
    isTyping = false;
    // Advanced only after the last step, so a press during typing still finds this line at
    // currentTextIndex.
    ++currentTextIndex;
    typingCoroutine = {};
}

void DialogueMissionManager::ShowFullText(const std::string& line) {
    // The routine is stopped first; if it ran on, it would overwrite the full text and advance the
    // index a second time.
    if (typingCoroutine) stopRoutine(typingCoroutine);
    typingCoroutine = {};
    if (text) text->setText(line);
    isTyping = false;
    ++currentTextIndex;
}

void DialogueMissionManager::HandleDialogue() {
    if (isTyping && currentTextIndex < static_cast<int>(currentMission.size())) {
        ShowFullText(currentMission[static_cast<std::size_t>(currentTextIndex)].text);
        return;
    }
    if (currentTextIndex < static_cast<int>(currentMission.size())) {
        StartTyping();
        return;
    }
    EndDialogue();
}

void DialogueMissionManager::EndDialogue() {
    if (canvas) canvas->gameObject()->setActive(false);
    // The backdrop stays up behind the mission popup; PopOut fades it later. Without a mission it
    // is hidden at once.
    if (isMission) {
        PopUp();
        return;
    }
    Velto::FirebaseManager::Log("done_talkingNormal");
    if (bg) bg->gameObject()->setActive(false);
}

void DialogueMissionManager::KillPopupTweens() {
    child0_.kill();
    child1_.kill();
    bgFade_.kill();
}

void DialogueMissionManager::PopUp() {
    if (popup) popup->gameObject()->setActive(true);
    // Stops a closing animation that may still be running, since it would shrink the children
    // again and hide the backdrop.
    KillPopupTweens();
    if (curNpc && curNpc->level) {
        if (preview) preview->setSprite(curNpc->level->preview);
        if (missionName) missionName->setTerm(curNpc->level->roomName);
    }
    if (bg)
        if (auto* button = bg->getComponent<engine::Button>()) button->setEnabled(false);
    if (engine::Transform* c0 = childAt(popup.get(), 0)) {
        c0->setLocalScale({0, 0, 0});
        child0_ = engine::tweens::scale(c0, 1.75f, 0.75f).setEase(engine::Ease::OutBack);
    }
    if (engine::Transform* c1 = childAt(popup.get(), 1)) {
        c1->setLocalScale({0, 0, 0});
        // Child 1 waits 0.5 s, so it is still growing when child 0 finishes at 0.75 s and ends
        // itself at 1.25 s.
        child1_ = engine::tweens::scale(c1, 1.5f, 0.75f).setDelay(0.5f).setEase(engine::Ease::OutBack);
    }
}

// Child 1 shrinks first, from 0 to 0.5 s, child 0 from 0.25 to 0.75 s, and the backdrop fades from
// 0.25 to 1 s. The popup object stays active with its children at scale 0.
void DialogueMissionManager::PopOut() {
    KillPopupTweens();
    Game::AdsHelper::ShowInterstitial("AdsPlacement.Dialogue_Popup");
    if (engine::Transform* c0 = childAt(popup.get(), 0))
        child0_ = engine::tweens::scale(c0, 0.0f, 0.5f).setDelay(0.25f).setEase(engine::Ease::InBack);
    if (engine::Transform* c1 = childAt(popup.get(), 1)) child1_ = engine::tweens::scale(c1, 0.0f, 0.5f).setEase(engine::Ease::InBack);
    if (bg) {
        // The callback holds its own handle and tests it again, because the image may be gone by
        // the time the fade ends.
        engine::Handle<engine::Image> dim = bg;
        bgFade_ = engine::tweens::fade(bg.get(), 0, 0.75f).setDelay(0.25f).onComplete([dim] {
            if (dim) dim->gameObject()->setActive(false);
        });
    }
}

void DialogueMissionManager::StartMission() {
    if (!curNpc || !curNpc->level) return;
    // The level is handed over through this preference, so it is written before the loading is
    // asked for.
    engine::Prefs::setInt("currentLevel", curNpc->level->id);
    PopOut();
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Cleaner));
    Velto::FirebaseManager::Log(engine::Prefs::getInt("Tutorial") == 2 ? "tutorial_InMapMission" : "done_talkingMission");
}

DialogueManager* DialogueManager::instance() { return statics().dialogues.get(); }

void DialogueManager::awake() { statics().dialogues = this; }
