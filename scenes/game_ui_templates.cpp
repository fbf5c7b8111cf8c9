/*
 * Builds the toast, the ad-break notice and the yes/no question, and registers them under the
 * names from the header. The toast's layout is a function of its own, so a caller with another
 * toast component can use the same look.
 */
#include "scenes/game_ui_templates.h"

#include <memory>
#include <string>

#include "_GAME/Scripts/Logic/Confirm/Confirm.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "_GAME/Scripts/Logic/UI/UIPopupFx.h"
#include "engine/core/template.h"
#include "engine/ui/canvas_group.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

namespace palette = kit::palette;

void buildToast(engine::GameObject& root) {
    engine::Text* text = buildToastLayout(root);
    root.addComponent<Game::UINotificationText>()->_txtMain = text;
}

void buildAdsBreakPopup(engine::GameObject& root) {
    kit::popup<framework::VantelBuild>(root, kit::PopupMotion::FadeAndScale);
    engine::RectTransform* panel = kit::panel(root.transform(), {760, 300}, palette::dialog);
    kit::label(panel, "Ads break", kit::text::title, palette::paper);
}

// Confirm receives the message label and both buttons; no click listeners are added here.
void buildConfirmPopup(engine::GameObject& root) {
    kit::popup<framework::VantelBuild>(root, kit::PopupMotion::FadeAndScale);
    auto* confirm = root.addComponent<Game::Confirm>();
    root.addComponent<Game::UIPopupFx>();
    engine::RectTransform* panel = kit::panel(root.transform(), {820, 520}, palette::dialog);
    // Anchored from 45 percent of the panel's height to its top, with 30 units off each side: 760
    // by 286 in a panel of 820 by 520. The lower part stays free for the buttons.
    engine::RectTransform* message = kit::stretch(kit::rect(panel, "Message", {}), {0, 0.45f}, {1, 1}, {-60, 0});
    confirm->_txtMessage = kit::label(message, "", kit::text::large, palette::paper);
    confirm->_btnYes = kit::button(panel, "Yes", "Yes", {-170, -150}, kit::kDialogButton);
    confirm->_btnNo = kit::button(panel, "No", "No", {170, -150}, kit::kDialogButton);
}

}  // namespace

engine::Text* buildToastLayout(engine::GameObject& root) {
    kit::stretch(root.addComponent<engine::RectTransform>(), {0, 0.5f}, {1, 0.5f}, {0, 400});
    auto* group = root.addComponent<engine::CanvasGroup>();
    // Starts invisible, and the next two settings keep the toast from taking touches meant for the
    // screen beneath it.
    group->setAlpha(0);
    group->setBlocksRaycasts(false);
    group->setInteractable(false);

    // The moving part, placed from the toast's bottom edge.
    engine::RectTransform* strip = kit::stretch(kit::rect(root.transform(), "Content", {}), {0.5f, 0}, {0.5f, 0}, {900, 110});
    // The strip is centred on the lower edge of the 400-high root.
    kit::image(strip, kit::palette::shade)->setRaycastTarget(false);
    return kit::label(strip, "", kit::text::large, kit::palette::paper);
}

void registerGameUiTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(kToastTemplate, buildToast));
    engine::Template::add(std::make_shared<engine::Template>(kAdsBreakPopupTemplate, buildAdsBreakPopup));
    engine::Template::add(std::make_shared<engine::Template>(kConfirmPopupTemplate, buildConfirmPopup));
}

}  // namespace scenes
