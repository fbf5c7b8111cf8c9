/*
 * Supplies the mini-game side's UI as code: three builder functions registered under template
 * names, and a host made of a camera, a GameManager, a menu canvas and an overlay canvas. The host
 * looks up the menu button template by name, so registerMinigameTemplates has to run before
 * buildMinigameHost. Behaviours get the widgets they drive through their fields, set right after
 * each is added.
 */
#include "scenes/minigame_templates.h"

#include <memory>
#include <string>

#include "Korbit/Game/UIButtonSfx.h"
#include "Korbit/Game/UINotificationText.h"
#include "_Game 1/Scripts/Logic/Debug/DebugButton.h"
#include "_Game 1/Scripts/Logic/Home/GameManager.h"
#include "_Game 1/Scripts/Logic/Home/Home.h"
#include "_Game 1/Scripts/Logic/Home/HomeCamera.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonBackHome.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonMinigame.h"
#include "_Game 1/Scripts/Logic/UI/UIGameplay.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "scenes/game_ui_templates.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using ClickSound = Game::OnKorbit::UIButtonSfx;

// A wide labelled button of the mini-game template, carrying the behaviour T.
template <class T>
T* addButton(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 at) {
    // One style for the debug buttons and the overlay's home button, so a size change here also
    // affects the row spacing in the debug popup.
    constexpr kit::ButtonStyle style{{420, 90}, palette::action, palette::paper, kit::text::body};
    // The behaviour goes on the button's own object and is returned, so a caller can set its
    // fields in the same statement, as the currency button does with its value.
    return kit::button<ClickSound>(parent, name, text, at, style)->gameObject()->addComponent<T>();
}

void buildKorbitToast(engine::GameObject& root) {
    engine::Text* text = buildToastLayout(root);
    root.addComponent<Game::OnKorbit::UINotificationText>()->_txtMain = text;
}

// Every debug button and switch, locked by their own creation step.
void buildDebugPopup(engine::GameObject& root) {
    kit::popup<framework::KorbitBuild>(root);
    engine::RectTransform* panel = kit::panel(root.transform(), {900, 1100}, palette::dialog);
    // Rows step down by 110, leaving 20 between buttons 90 high. The step of 140 before the first
    // switch sets the switches apart from the actions.
    addButton<Game::DebugButtonClearData>(panel, "ClearData", "Clear data", {0, 450});
    // The caption is plain text, so it has to be changed together with the value.
    addButton<Game::DebugButtonCurrency>(panel, "Currency", "+1000 gems", {0, 340})->_value = 1000;

    engine::RectTransform* field = kit::rect(panel, "Level", {420, 90}, {0, 230});
    kit::image(field, palette::white);
    auto* input = field->gameObject()->addComponent<engine::InputField>();
    // Limits typing to whole numbers, since the text is meant as a level number for the button
    // below.
    input->setContentType(engine::InputField::ContentType::IntegerNumber);
    input->setTextComponent(kit::label(field, "", kit::text::body));
    // The button reads its level from this field, so the input has to exist before the button is
    // wired.
    addButton<Game::DebugButtonGoToLevel>(panel, "GoToLevel", "Go to level", {0, 120})->_ipfLevel = input;

    addButton<Game::DebugToggleAdBannerSkip>(panel, "AdBannerSkip", "Skip banner ads", {0, -20});
    addButton<Game::DebugToggleAdInterSkip>(panel, "AdInterSkip", "Skip interstitials", {0, -130});
    addButton<Game::DebugToggleAdRewardSkip>(panel, "AdRewardSkip", "Skip rewarded ads", {0, -240});
    addButton<Game::DebugToggleUIHidden>(panel, "UIHidden", "Hide the UI", {0, -350});
}

void buildMinigameButton(engine::GameObject& root) {
    auto* area = root.addComponent<engine::RectTransform>();
    area->setSizeDelta(kit::size::cell);
    // The icon is the image on the root itself, not a child, so it fills the whole pressable area.
    engine::Image* icon = kit::image(area, palette::white);
    kit::makeButton<ClickSound>(root);
    root.addComponent<Game::UIButtonMinigame>()->_imgIcon = icon;
}

}  // namespace

void registerMinigameTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(kKorbitToastTemplate, buildKorbitToast));
    engine::Template::add(std::make_shared<engine::Template>(kDebugPopupTemplate, buildDebugPopup));
    engine::Template::add(std::make_shared<engine::Template>(kMinigameButtonTemplate, buildMinigameButton));
}

engine::GameObject* buildMinigameHost() {
    auto* cameraObject = engine::GameObject::create("HomeCamera");
    cameraObject->addComponent<engine::Camera>()->setOrthographic(true);
    cameraObject->addComponent<Game::HomeCamera>();

    engine::GameObject::create("GameManager")->addComponent<Game::GameManager>();

    // The menu on a canvas of its own: Home keeps its object, and so the menu, across scene loads.
    engine::RectTransform* menuScreen = kit::screen("Home");
    auto* home = menuScreen->gameObject()->addComponent<Game::Home>();
    engine::RectTransform* menu = kit::fill(menuScreen, "Menu");
    // The root is the child that holds the menu, not the canvas object. Switching it off hides the
    // menu while the object carrying Home stays active.
    home->_root = menu->gameObject();
    // As wide as one menu button, so the vertical layout forms a single column.
    engine::RectTransform* content = kit::rect(menu, "Content", {kit::size::cell.x, 1400});
    auto* list = content->gameObject()->addComponent<engine::VerticalLayoutGroup>();
    list->setSpacing(40);
    list->setChildAlignment(engine::TextAnchor::MiddleCenter);
    home->_content = content;
    home->_minigameButtonPrefab = engine::Template::find(kMinigameButtonTemplate);

    // The overlay while a mini-game runs.
    engine::RectTransform* gameplayScreen = kit::screen("Gameplay");
    engine::RectTransform* overlay = kit::fill(gameplayScreen, "Overlay");
    // Split as in the menu: UIGameplay sits on the canvas, which stays active, and controls the
    // overlay below it, which starts hidden.
    gameplayScreen->gameObject()->addComponent<Game::UIGameplay>()->_root = overlay->gameObject();
    addButton<Game::UIButtonBackHome>(overlay, "Home", "Home", {0, 800});
    overlay->gameObject()->setActive(false);
    return menuScreen->gameObject();
}

}  // namespace scenes
