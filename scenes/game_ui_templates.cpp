#include "scenes/game_ui_templates.h"

#include <memory>
#include <string>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Logic/Confirm/Confirm.h"
#include "_GAME/Scripts/Logic/UI/UIButtonSfx.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"
#include "engine/ui/ui.h"

namespace scenes {
namespace {

engine::Text* addLabel(engine::Transform* parent, const std::string& name, const std::string& text, int size) {
    engine::RectTransform* rect = engine::ui::createUIObject(name, parent);
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    auto* label = rect->gameObject()->addComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setColor(engine::Color::white());
    label->setRaycastTarget(false);
    return label;
}

engine::Button* addButton(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vec2 at) {
    engine::RectTransform* rect = engine::ui::createUIObject(name, parent);
    rect->setSizeDelta({260, 110});
    rect->setAnchoredPosition(at);
    rect->gameObject()->addComponent<engine::Image>()->setColor({0.25f, 0.55f, 0.95f, 1});
    auto* button = rect->gameObject()->addComponent<engine::Button>();
    rect->gameObject()->addComponent<Game::UIButtonSfx>();
    addLabel(rect, "Text", text, 44);
    return button;
}

// A full-screen Vantel popup that fades and scales in.
Vantel::Popup* addPopup(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    auto* popup = root.addComponent<Vantel::Popup>();
    popup->setOpenDuration(0.25f);
    popup->setCloseDuration(0.2f);
    popup->animations().push_back(std::make_shared<Vantel::PopupAnimationBackground>());
    popup->animations().push_back(std::make_shared<Vantel::PopupAnimationFade>());
    popup->animations().push_back(std::make_shared<Vantel::PopupAnimationScale>());
    return popup;
}

engine::RectTransform* addPanel(engine::Transform* parent, engine::Vec2 size) {
    engine::RectTransform* panel = engine::ui::createUIObject("Panel", parent);
    panel->setSizeDelta(size);
    panel->gameObject()->addComponent<engine::Image>()->setColor({0.12f, 0.12f, 0.2f, 0.95f});
    return panel;
}

void buildToast(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0.5f}, {1, 0.5f});
    rect->setSizeDelta({0, 400});
    auto* group = root.addComponent<engine::CanvasGroup>();
    group->setAlpha(0);
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    auto* toast = root.addComponent<Game::UINotificationText>();

    // The moving part, placed from the toast's bottom edge.
    engine::RectTransform* strip = engine::ui::createUIObject("Content", root.transform());
    strip->setAnchors({0.5f, 0}, {0.5f, 0});
    strip->setSizeDelta({900, 110});
    auto* background = strip->gameObject()->addComponent<engine::Image>();
    background->setColor({0, 0, 0, 0.7f});
    background->setRaycastTarget(false);
    toast->_txtMain = addLabel(strip, "Text", "", 46);
}

void buildAdsBreakPopup(engine::GameObject& root) {
    addPopup(root);
    engine::RectTransform* panel = addPanel(root.transform(), {760, 300});
    addLabel(panel, "Text", "Ads break", 60);
}

void buildConfirmPopup(engine::GameObject& root) {
    addPopup(root);
    auto* confirm = root.addComponent<Game::Confirm>();
    root.addComponent<Game::UIPopupFx>();
    engine::RectTransform* panel = addPanel(root.transform(), {820, 520});
    engine::RectTransform* message = engine::ui::createUIObject("Message", panel);
    message->setAnchors({0, 0.45f}, {1, 1});
    message->setSizeDelta({-60, 0});
    confirm->_txtMessage = addLabel(message, "Text", "", 48);
    confirm->_btnYes = addButton(panel, "Yes", "Yes", {-170, -150});
    confirm->_btnNo = addButton(panel, "No", "No", {170, -150});
}

}  // namespace

void registerGameUiTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(kToastTemplate, buildToast));
    engine::Template::add(std::make_shared<engine::Template>(kAdsBreakPopupTemplate, buildAdsBreakPopup));
    engine::Template::add(std::make_shared<engine::Template>(kConfirmPopupTemplate, buildConfirmPopup));
}

}  // namespace scenes
