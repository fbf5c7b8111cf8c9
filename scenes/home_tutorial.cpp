/*
 * Builds the first-run tutorial on the home screen and hands its parts to a TutorialController. It
 * adds three mode buttons to the menu bar, reads the chat texts once, and makes five hidden hint
 * groups: three hold a chat box whose next step is a hand over a menu button, two hold just a
 * hand. The controller's object stays inactive while its fields are filled and is switched on as
 * the last step. This code only creates and connects; which group or button shows at which moment
 * is left to the controller.
 */
#include "scenes/home_tutorial.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/MainManager.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/System/TutorialController.h"
#include "_Scripts/UI/Dialogue.h"
#include "engine/core/core.h"
#include "engine/resources/resources.h"
#include "scenes/character_templates.h"
#include "scenes/kit/kit.h"
#include "scenes/tutorial_hand.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using engine::Vec2;

// Picks the list named `box` out of the chat file. A missing key or a value that is not an array
// gives one empty text, so the box still has an entry 0. Entries that are not strings are dropped
// and the later ones move up: ["a", 5, "b"] gives "a", "b".
std::vector<std::string> chatTexts(const nlohmann::json& all, const char* box) {
    auto it = all.find(box);
    if (it == all.end() || !it->is_array()) return {""};
    std::vector<std::string> texts;
    for (const auto& line : *it)
        if (line.is_string()) texts.push_back(line.get<std::string>());
    return texts;
}

// Answers an empty object when the file is missing or damaged, so chatTexts falls back to its
// single empty text and the tutorial is still built. Only damage is logged.
nlohmann::json loadChats() {
    auto asset = engine::Resources::loadText(kTutorialChats);
    if (!asset) return nlohmann::json::object();
    // The last argument turns exceptions off: bad text comes back as a discarded value, which the
    // next check catches.
    nlohmann::json read = nlohmann::json::parse(asset->text, nullptr, false);
    if (read.is_discarded()) {
        engine::Log::error("The tutorial chat texts are damaged: " + asset->name);
        return nlohmann::json::object();
    }
    return read;
}

// A speech box: a touchable panel with a typing label; after its texts it shows `next`.
Dialogue* chatBox(engine::Transform* parent, const std::string& name, Vec2 at, std::vector<std::string> texts,
                  engine::GameObject* next) {
    engine::RectTransform* box = kit::panel(parent, {700, 220}, palette::paper, at);
    box->gameObject()->setName(name);
    // The button takes its touches through the image that kit::panel has put on the same object.
    kit::silentButton(*box->gameObject());
    auto* chat = box->gameObject()->addComponent<Dialogue>();
    chat->textComponent = kit::label(kit::rect(box, "Text", {640, 180}), "", kit::text::body);
    chat->texts = std::move(texts);
    chat->delay = 0.5f;
    // `next` may be null, as for the decoration chat when the bar has no "Decor" button; the list
    // of next steps then stays empty.
    if (next) chat->nextStep.push_back(next);
    return chat;
}

// A hint: a hand over `target` (a menu button), hidden until its chat is done.
engine::GameObject* handOver(engine::Transform* target, const std::string& name) {
    engine::RectTransform* hand = tutorialHand(target, name);
    hand->setAnchoredPosition({30, -40});
    return hand->gameObject();
}

// A hint group: hidden until its tutorial step, holding the chat box.
engine::RectTransform* hintGroup(engine::RectTransform* screen, const std::string& name) {
    engine::RectTransform* group = kit::fill(screen, name);
    group->gameObject()->setActive(false);
    return group;
}

// Adds a button to the bar that starts loading `mode` when pressed. The loader is looked up at the
// press, not here, so it need not exist while the scene is being built; without one the press does
// nothing.
engine::Button* modeButton(engine::RectTransform* bar, const std::string& name, const std::string& text, Vec2 at,
                           Zet::LoadingType mode) {
    engine::Button* button = kit::button(bar, name, text, at);
    button->onClick.add(bar->gameObject(), [mode] {
        if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(mode));
    });
    return button;
}

// Looks through the direct children only, and the first one with the name decides. Answers null
// when there is none, so callers have to check.
engine::Button* childButton(engine::Transform* parent, std::string_view name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->getChild(i)->gameObject()->name() == name) return parent->getChild(i)->gameObject()->getComponent<engine::Button>();
    return nullptr;
}

}  // namespace

TutorialController* addHomeTutorial(engine::RectTransform* screen) {
    // Checked before anything is created, so a screen without a usable bar throws and leaves no
    // half-built tutorial behind.
    engine::Transform* barTransform = screen->find("MenuBar");
    auto* menuBar = barTransform ? dynamic_cast<engine::RectTransform*>(barTransform) : nullptr;
    if (!menuBar) throw engine::NullReferenceError("The home tutorial needs the menu bar \"MenuBar\"");
    auto* object = engine::GameObject::create("TutorialController");
    // Switched off before the controller is added, so that it does not start while its fields are
    // still empty. Everything it relies on must be set before the setActive(true) at the end.
    object->setActive(false);
    auto* tutorial = object->addComponent<TutorialController>();
    tutorial->flow = ::flow::Flow1;
    tutorial->mainSceneCamera = MainSceneCamera::instance();
    // Without a house or its character, mainC is left as it was.
    if (MainManager* house = MainManager::instance(); house && house->character) tutorial->mainC = house->character->transform();
    // The argument includes inactive buttons, so a room button that is hidden at this moment is
    // found too.
    for (auto* button : engine::findObjectsOfType<OpenRoomBtn>(true))
        if (button->roomid == 2) tutorial->openRoomBtn = button;

    // Shares its place with the puzzle button, so the two are meant to show one at a time. At 200
    // wide and centred on 150 they cover 50 to 250 from the bar's middle, while the second
    // decoration button at -150 covers -250 to -50.
    tutorial->btnLevel = modeButton(menuBar, "Levels", "Levels", {150, 0}, Zet::LoadingType::Level);
    // The puzzle flow's buttons; the other flows hide the puzzle button and never show the second decor button.
    tutorial->btnPuzzle = modeButton(menuBar, "Puzzle", "Puzzle", {150, 0}, Zet::LoadingType::Puzzle);
    tutorial->btnDecorp = modeButton(menuBar, "DecorPuzzle", "Decorate", {-150, 0}, Zet::LoadingType::Decor);
    tutorial->btnDecorp->gameObject()->setActive(false);
    // The bar's own button rather than a new one. It can be null, which is why the decoration
    // steps below test it before use.
    tutorial->btnDecor = childButton(menuBar, "Decor");

    const nlohmann::json chats = loadChats();
    engine::RectTransform* order = hintGroup(screen, "OrderTutorial");
    tutorial->orderTutorial = order->gameObject();
    // The box is 700 by 220 around {80, -700}, so it covers -270 to 430 across and -810 to -590
    // down from the middle of the screen.
    tutorial->levelChat = chatBox(order, "LevelChat", {80, -700}, chatTexts(chats, "levelChat"),
                                  handOver(tutorial->btnLevel->transform(), "LevelHand"));
    engine::GameObject* guide = engine::Template::find(std::string(kCharacterUITemplate))->instantiate(order);
    guide->setName("Guide");
    // The guide only stands by the chat; touches go to what lies beneath.
    for (auto* graphic : guide->getComponentsInChildren<engine::Graphic>(true)) graphic->setRaycastTarget(false);
    guide->getComponent<engine::RectTransform>()->setAnchoredPosition({-380, -750});
    tutorial->characterList.push_back(guide->getComponent<Game::Character>());

    engine::RectTransform* decor = hintGroup(screen, "DecorTutorial");
    tutorial->decorTutorial = decor->gameObject();
    engine::GameObject* decorHand =
        tutorial->btnDecor ? handOver(tutorial->btnDecor->transform(), "DecorHand") : nullptr;
    // With a null hand the chat still runs, but has no next step to show.
    tutorial->decorChat = chatBox(decor, "DecorChat", {0, 0}, chatTexts(chats, "decorChat"), decorHand);
    tutorial->chat = tutorial->decorChat->getComponent<engine::RectTransform>();
    tutorial->btnDecor1 = tutorial->btnDecor ? tutorial->btnDecor->getComponent<engine::RectTransform>() : nullptr;
    tutorial->btnDecorStart = tutorial->btnDecorp->getComponent<engine::RectTransform>();

    engine::RectTransform* puzzle = hintGroup(screen, "PuzzleTutorial");
    tutorial->puzzleTutorial = puzzle->gameObject();
    // Takes the same place as the level chat; the two sit in separate groups, so each can be shown
    // without the other.
    tutorial->puzzleChat = chatBox(puzzle, "PuzzleChat", {80, -700}, chatTexts(chats, "puzzleChat"),
                                   handOver(tutorial->btnPuzzle->transform(), "PuzzleHand"));

    // The mission hint: the camera moves to the tutorial point; a hand waits over the visitors' street.
    engine::RectTransform* mission = hintGroup(screen, "MissionTutorial");
    tutorial->missionTutorial = mission->gameObject();
    tutorialHand(mission, "MissionHand", true)->setAnchoredPosition({0, -300});
    // Like the mission group, this one has no chat box: its hand belongs to the group itself
    // instead of being the next step of a chat.
    engine::RectTransform* dress = hintGroup(screen, "DressTutorial");
    tutorial->dressTutorial = dress->gameObject();
    tutorialHand(dress, "DressHand", true)->setAnchoredPosition({0, 200});

    // Comes last, once the groups, chats, buttons and hands are all in the controller's fields.
    object->setActive(true);
    return tutorial;
}

}  // namespace scenes
