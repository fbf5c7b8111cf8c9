#pragma once
// An engine with a canvas for the home-game widgets, and helpers that make small UI objects.

#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace home_widgets_test {

class HomeWidgetsTest : public testing_support::EngineTest {
protected:
    HomeWidgetsTest() {
        engine::Log::setEcho(false);
        canvas_ = engine::ui::createCanvas("Canvas")->transform();
    }

    engine::RectTransform* uiObject(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::ui::createUIObject(name, parent ? parent : canvas_);
    }
    // An inactive object, so the widget added to it waits for the test to enable it.
    engine::RectTransform* inactiveObject(const std::string& name) {
        engine::RectTransform* rect = uiObject(name);
        rect->gameObject()->setActive(false);
        return rect;
    }
    static engine::SpritePtr spriteOf(float width, float height) {
        return engine::Sprite::create(nullptr, {0, 0, width, height});
    }

    engine::Transform* canvas_ = nullptr;
};

}  // namespace home_widgets_test
