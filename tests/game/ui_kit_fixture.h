#pragma once
// An engine over the shipped content with the shared layer's templates, and a canvas that
// popups and toasts are made under.

#include <string>
#include <vector>

#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "scenes/game_ui_templates.h"
#include "support/engine_fixture.h"

namespace ui_kit_test {

class UiKitTest : public testing_support::EngineTest {
protected:
    UiKitTest() {
        static const bool registered = (scenes::registerGameUiTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
        canvas_ = engine::ui::createCanvas("Canvas")->transform();
    }

    std::vector<Game::UINotificationText*> toasts() { return engine::findObjectsOfType<Game::UINotificationText>(true); }
    std::string toastText() {
        auto all = toasts();
        return all.empty() ? std::string() : all[0]->_txtMain->text();
    }
    bool toastShowing() {
        auto all = toasts();
        return !all.empty() && all[0]->gameObject()->activeInHierarchy();
    }

    engine::Transform* canvas_ = nullptr;
};

}  // namespace ui_kit_test
