/*
 * Plays a mission from the talk at home to the start of its level, and later looks at the room
 * that the won level leaves behind. MissionTalk picks a character, drags the view until a press
 * would reach it, pages through the dialogue and presses start. FinishedRoom finds its spot by the
 * level id under kWonLevelNote, so the cleaning step must have run in between. Objects used across
 * waits are held by handle and tested again, because a frame later they may be gone.
 */
#include "scenes/play/mission_steps.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/DialogueMissionManager.h"
#include "_Scripts/System/MainSceneSpot.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/ui/text.h"
#include "scenes/cleaner_scene.h"
#include "scenes/home_missions.h"
#include "scenes/play/cleaner_steps.h"
#include "scenes/play/home_steps.h"

namespace scenes {

namespace {

using engine::Handle;
using engine::Vec2;
using engine::Vec3;

std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }

// Keyed by level id; openMission looks only at whether a key is present, not at its value.
std::map<int, int> wonLevels() { return engine::SaveStore::load<std::map<int, int>>("ModeLevelData", std::map<int, int>{}); }

// The open mission of the lowest level id, or null.
NPCsUtilitis* openMission() {
    // Of open missions on levels 3 and 7, level 3 is chosen; once 3 is in the won map, it is 7.
    // Characters without a level are passed over.
    const std::map<int, int> won = wonLevels();
    NPCsUtilitis* best = nullptr;
    for (NPCsUtilitis* npc : engine::findObjectsOfType<NPCsUtilitis>())
        if (npc->npcType == Zet::NPC::Base && npc->missionReady && npc->level && !won.contains(npc->level->id) &&
            (!best || npc->level->id < best->level->id))
            best = npc;
    return best;
}

Vec2 screenPointOf(const engine::Component& piece) { return PlayThrough::worldToScreen(PlayThrough::touchPoint(piece)); }

// The character is what a finger at its middle presses first.
bool touchable(const NPCsUtilitis& npc) {
    // Only the front hit counts, so anything lying over the character makes this false, as does a
    // point that hits nothing.
    const auto hits = engine::EventSystem::current().raycastAll(screenPointOf(npc));
    if (hits.empty() || !hits.front().object) return false;
    // The hit may be on a child of the character, so its parents are climbed until the character
    // or the root is reached.
    for (const engine::Transform* t = hits.front().object->transform(); t; t = t->parent())
        if (t == npc.transform()) return true;
    return false;
}

class MissionTalk : public PlayStep {
public:
    std::string name() const override { return "mission"; }
    // Twice the default, because panning, the typed dialogue, the popup and the scene change all
    // share this one limit.
    float timeout() const override { return 60; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeReady(play);
        Handle<NPCsUtilitis> npc(openMission());
        Handle<DialogueMissionManager> box(DialogueMissionManager::instance());
        if (!npc || !box) {
            play.fail(npc ? "the home scene has no dialogue box" : "no character offers a mission");
            co_return;
        }
        play.say(fmt::format("{} offers level {} at stage {}", npc->cName, npc->level->id, engine::Prefs::getInt("Tutorial")));
        // The home camera is dragged until nothing but the character is under the finger.
        for (int pan = 0; npc && !touchable(*npc) && pan < 8; ++pan) {
            // Worked out anew on each pass, since every drag shifts where the character appears.
            const Vec2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
            // Points from the character to the middle of the screen; a view that follows the
            // finger carries the character along it.
            Vec2 towards = middle - screenPointOf(*npc);
            const float reach = engine::Screen::height() * 0.3f;
            // One drag covers at most 0.3 of the screen height. At 1000 pixels high, a character
            // 900 pixels from the middle gets a drag of 300, and later passes cover what is left.
            if (towards.length() > reach) towards = towards * (reach / towards.length());
            co_await play.drag(middle, middle + towards, 10, 4);
        }
        // The loop also ends after eight drags or when the character is gone, so success is tested
        // again here.
        if (!npc || !touchable(*npc)) {
            play.fail("the mission character cannot be brought under the finger");
            co_return;
        }
        co_await play.tap(screenPointOf(*npc));
        co_await PlayThrough::seconds(0.8f);
        if (!box || !box->canvas || !box->canvas->gameObject()->activeInHierarchy()) {
            play.fail("touching the character opened no dialogue");
            co_return;
        }
        // Each line types to its end and a press on next goes on; the last press ends the talk.
        for (int guard = 0; box && box->canvas && box->canvas->gameObject()->activeInHierarchy() && guard < 24; ++guard) {
            // A box that goes away ends the wait as well, and the test after it then leaves the
            // loop.
            auto typed = [box] { return !box || !box->isTyping; };
            co_await PlayThrough::until(typed);
            if (!box) break;
            // The index is one less than currentTextIndex; a value of 0 gives -1, which the range
            // test below turns away before the list is read.
            const int index = box->currentTextIndex - 1;
            const bool player = index >= 0 && index < static_cast<int>(box->currentMission.size()) &&
                                box->currentMission[static_cast<std::size_t>(index)].name == "1";
            play.say(fmt::format("{}: \"{}\"", player ? "Player" : npc ? npc->cName : "?", box->text ? box->text->text() : ""));
            // Each pass makes one press, and the loop stops after 24 even if the dialogue is still
            // open. A missing next button fails the step.
            co_await play.tapButton(std::string(kDialogueNextButton));
            if (play.failed()) co_return;
        }
        // The popup's children grow in.
        co_await PlayThrough::seconds(1.2f);
        co_await play.tapButton(std::string(kMissionStartButton));
        if (play.failed()) co_return;
        auto cleaning = [] { return activeScene() == kCleanerScene; };
        co_await PlayThrough::until(cleaning);
        // Read only after the cleaning scene is active, so it reports the level that scene was
        // opened with.
        play.say(fmt::format("started level {}", engine::Prefs::getInt("currentLevel")));
    }
};

class FinishedRoom : public PlayStep {
public:
    std::string name() const override { return "finished room"; }
    engine::Routine run(PlayThrough& play) override {
        co_await homeReady(play);
        // With no note this is empty, which matches no level id, so the step fails at the search
        // for a spot.
        const std::string won = play.notes[kWonLevelNote];
        Handle<MainSceneSpot> spot;
        // There is no break, so if several spots share the level the last one found is used.
        for (MainSceneSpot* s : engine::findObjectsOfType<MainSceneSpot>())
            if (s->level && std::to_string(s->level->id) == won) spot = s;
        if (!spot) {
            play.fail("no spot for level " + won);
            co_return;
        }
        // A just-won room is built three seconds after home opens; the camera flies there from one.
        co_await PlayThrough::seconds(3.5f);
        if (!spot || !spot->room) {
            play.fail("the spot went away");
            co_return;
        }
        // Counts only direct children of the room that carry a sprite renderer; deeper ones are
        // left out.
        int items = 0;
        for (int i = 0; i < spot->room->childCount(); ++i)
            if (spot->room->getChild(i)->gameObject()->getComponent<engine::SpriteRenderer>()) ++items;
        engine::Camera* camera = engine::Camera::main();
        const Vec3 eye = camera ? camera->transform()->position() : Vec3{};
        const Vec3 at = spot->transform()->position();
        // The item and record counts, the tile, the paint and the camera position are reported
        // without being compared, so a difference shows in the line but does not fail the step.
        play.say(fmt::format("level {}'s spot shows {} items of {} records, tile {}, paint {}; camera at ({:.1f}, {:.1f}) by the spot at ({:.1f}, {:.1f})",
                             won, items, spot->itemPos.size(), spot->tileId, spot->paintId, eye.x, eye.y, at.x, at.y));
        if (spot->npc) play.say(spot->npc->missionReady ? "its character still offers the mission" : "its character only talks now");
    }
};

}  // namespace

std::unique_ptr<PlayStep> missionTalkStep() { return std::make_unique<MissionTalk>(); }
std::unique_ptr<PlayStep> finishedRoomStep() { return std::make_unique<FinishedRoom>(); }

}  // namespace scenes
