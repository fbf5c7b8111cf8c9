/*
 * Builds the dialogue box and mission popup around one DialogueMissionManager, and the map spots
 * where finished rooms are rebuilt. The manager lives on an object of its own and receives
 * pointers to the widgets, while button presses call back into its methods. Hiding is done in two
 * ways: the backdrop and box are switched off, the popup's card and controls are scaled to zero. A
 * spot instead carries its own tiles, surfaces and room parent.
 */
#include "scenes/home_missions.h"

#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/DialogueMissionManager.h"
#include "_Scripts/System/MainSceneSpot.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/i18n/localized_label.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tilemap/tilemap.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/character_templates.h"
#include "scenes/kit/kit.h"
#include "scenes/room_builder.h"

namespace scenes {
namespace {

namespace palette = kit::palette;

constexpr engine::Vec2 kBox{1000, 520};
constexpr engine::Vec2 kPortrait{300, 420};

// Carries one speaker's pieces from addSide to the manager's player or npc fields; it owns none of
// them.
struct Side {
    Game::Character* character = nullptr;
    engine::Graphic* portrait = nullptr;
    engine::GameObject* tag = nullptr;
};

// A portrait standing on the box's top edge with its name tag above it.
Side addSide(engine::Transform* box, const std::string& name, float x) {
    Side side;
    engine::GameObject* figure = engine::Template::find(std::string(kCharacterUITemplate))->instantiate(box);
    figure->setName(name);
    auto* rect = figure->getComponent<engine::RectTransform>();
    rect->setSizeDelta(kPortrait);
    // With a centred pivot, y is 260 + 210 - 40 = 430, so the portrait's lower edge is at 220, 40
    // below the box's top edge.
    rect->setAnchoredPosition({x, kBox.y * 0.5f + kPortrait.y * 0.5f - 40});
    side.character = figure->getComponent<Game::Character>();
    side.portrait = figure->getComponentInChildren<engine::SkeletonGraphic>();
    // Its centre is 20 above that edge; at 70 high it runs from 245 to 315, across the portrait's
    // lower part.
    engine::RectTransform* tag = kit::panel(box, {260, 70}, palette::accent, {x, kBox.y * 0.5f + 20});
    tag->gameObject()->setName(name + "Tag");
    kit::label(tag, "", kit::text::small, palette::paper, "Name");
    side.tag = tag->gameObject();
    return side;
}

}  // namespace

DialogueMissionManager* addMissionDialogue(engine::RectTransform* screen) {
    auto* missions = engine::GameObject::create("DialogueMissionManager")->addComponent<DialogueMissionManager>();
    missions->gameObject()->addComponent<DialogueManager>();

    // The backdrop: a press anywhere pages on, as the next button does.
    engine::RectTransform* backdrop = kit::fill(screen, "DialogueBackdrop");
    engine::Image* dim = kit::image(backdrop, {0, 0, 0, 0});
    engine::Button* backdropButton = kit::silentButton(*backdrop->gameObject());
    backdropButton->onClick.add(missions, &DialogueMissionManager::HandleDialogue);
    backdrop->gameObject()->setActive(false);
    missions->bg = dim;

    engine::RectTransform* box = kit::panel(screen, kBox, palette::panel, {0, -560});
    box->gameObject()->setName("DialogueBox");
    const Side player = addSide(box, "Player", -300);
    const Side visitor = addSide(box, "Visitor", 300);
    engine::RectTransform* lines = kit::rect(box, "Lines", {kBox.x - 80, kBox.y - 200}, {0, 20});
    engine::Text* text = kit::label(lines, "", kit::text::body, palette::ink, "Line");
    // No listener is added here, unlike on the close and start buttons; the manager receives the
    // button as nextBtn.
    engine::Button* next = kit::button(box, std::string(kDialogueNextButton), ">", {kBox.x * 0.5f - 130, -kBox.y * 0.5f + 80});
    box->gameObject()->setActive(false);
    missions->canvas = box;
    missions->text = text;
    missions->nextBtn = next;
    missions->playerAvt = player.character;
    missions->playerRend = player.portrait;
    missions->playerTag = player.tag;
    missions->npcAvt = visitor.character;
    missions->npcRend = visitor.portrait;
    missions->npcTag = visitor.tag;

    // The popup stays active; its two children grow in and shrink away.
    engine::RectTransform* popup = kit::rect(screen, "MissionPopup", {900, 1100});
    engine::RectTransform* card = kit::panel(popup, {520, 560}, palette::panel, {0, 80});
    card->gameObject()->setName("Card");
    card->setLocalScale({0, 0, 0});
    engine::RectTransform* picture = kit::rect(card, "Preview", {440, 330}, {0, 60});
    engine::Image* preview = kit::image(picture, palette::white);
    engine::Text* title = kit::label(kit::rect(card, "RoomName", {480, 80}, {0, -180}), "", kit::text::large);
    // The manager gets this label component as missionName, not the text, so the room's name goes
    // through translation.
    auto* term = title->gameObject()->addComponent<engine::LocalizedLabel>();
    engine::Button* close = kit::button(card, std::string(kMissionCloseButton), "X", {200, 220}, {kit::size::icon, kit::palette::accent, kit::palette::paper, kit::text::body});
    close->onClick.add(missions, &DialogueMissionManager::PopOut);
    engine::RectTransform* controls = kit::rect(popup, "Controls", {400, 140}, {0, -380});
    controls->setLocalScale({0, 0, 0});
    engine::Button* start = kit::button(controls, std::string(kMissionStartButton), "Start", {0, 0}, kit::kDialogButton);
    start->onClick.add(missions, &DialogueMissionManager::StartMission);
    // Card and controls are not stored in fields of their own here; from the manager they are
    // reached as children of popup.
    missions->popup = popup;
    missions->preview = preview;
    missions->missionName = term;
    return missions;
}

MainSceneSpot* addMissionSpot(std::shared_ptr<ModeLevelData> level, NPCsUtilitis* npc, engine::Vec3 at, engine::Transform* parent) {
    // A null level is accepted and named "?". The name must be read before level is moved into the
    // spot below.
    auto* object = engine::GameObject::create("Spot " + (level ? level->name : std::string("?")));
    object->transform()->setParent(parent, false);
    // World position after parenting, so the spot ends up at this point whatever the parent's
    // place.
    object->transform()->setPosition(at);
    auto* spot = object->addComponent<MainSceneSpot>();
    spot->level = std::move(level);
    spot->npc = npc;
    // A fresh pair per spot: changing one room's floor or wall tile leaves other spots alone.
    // buildSurface receives these same pointers below, so the surfaces and the spot share them.
    spot->tile = std::make_shared<engine::Tile>();
    spot->paint = std::make_shared<engine::Tile>();

    // The finished room: a floor and its back wall, the room's items above them.
    auto* room = engine::GameObject::create("Room");
    room->transform()->setParent(object->transform(), false);
    // Half of this is subtracted so that the room is centred on the spot: with 10 columns the
    // origin would be at x = -5.
    const float width = static_cast<float>(kFloorColumns);
    const Surface floor = buildSurface(room->transform(), {"Floor", {-width * 0.5f, -4, 0}, kFloorColumns, kFloorRows,
                                                            Zet::PlaceType::Floor, Zet::WallSide::Left, spot->tile, 0, 0});
    const Surface wall = buildSurface(room->transform(), {"Wall", {-width * 0.5f, 4, 0}, kFloorColumns, kWallRows,
                                                           Zet::PlaceType::Wall, Zet::WallSide::Left, spot->paint, 0, 0});
    // Floor first, wall second, matching the order of tile and paint above.
    spot->render = {floor.render, wall.render};
    spot->room = room->transform();
    spot->startLayer = 0;
    return spot;
}

}  // namespace scenes
