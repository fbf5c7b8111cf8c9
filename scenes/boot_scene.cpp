#include "scenes/boot_scene.h"

#include "_Scripts/System/CacheClearer.h"
#include "_Scripts/System/GameManager.h"
#include "_Scripts/System/Loading.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace scenes {
namespace {

constexpr engine::Color kBackground{0.98f, 0.86f, 0.9f, 1};
constexpr engine::Color kTrack{0.35f, 0.2f, 0.3f, 1};
constexpr engine::Color kBar{0.93f, 0.42f, 0.62f, 1};
constexpr engine::Color kInk{0.2f, 0.2f, 0.2f, 1};

engine::RectTransform* stretched(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::ui::createUIObject(name, parent);
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    return rect;
}

engine::Image* paint(engine::RectTransform* rect, engine::Color colour) {
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    image->setColor(colour);
    return image;
}

// A bar that only shows progress: the player cannot drag it.
engine::Slider* loadingBar(engine::Transform* screen) {
    engine::RectTransform* bar = engine::ui::createUIObject("Loading Bar", screen);
    bar->setSizeDelta({800, 60});
    bar->setAnchoredPosition({0, -500});
    paint(bar, kTrack)->setRaycastTarget(false);
    engine::RectTransform* area = stretched("Fill Area", bar);
    area->setSizeDelta({-16, -16});
    engine::RectTransform* fill = stretched("Fill", area);
    paint(fill, kBar)->setRaycastTarget(false);
    auto* slider = bar->gameObject()->addComponent<engine::Slider>();
    slider->setFillRect(fill);
    slider->setInteractable(false);
    slider->setValueWithoutNotify(0);
    return slider;
}

}  // namespace

void buildBootScene() {
    engine::Canvas* canvas = engine::ui::createCanvas("Canvas");
    auto* scaler = canvas->gameObject()->addComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080, 1920});
    scaler->setMatchWidthOrHeight(0.5f);
    engine::Transform* screen = canvas->transform();
    paint(stretched("Background", screen), kBackground);

    engine::RectTransform* title = engine::ui::createUIObject("Title", screen);
    title->setSizeDelta({900, 200});
    title->setAnchoredPosition({0, 200});
    auto* label = title->gameObject()->addComponent<engine::Text>();
    label->setText("Home Makeover");
    label->setFontSize(90);
    label->setColor(kInk);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);

    auto* loading = engine::GameObject::create("Loading")->addComponent<Loading>();
    loading->slider = loadingBar(screen);
    loading->timeLoading = 3;
    loading->nextScene = "Game";
    engine::GameObject::create("CacheClearer")->addComponent<CacheClearer>();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
}

}  // namespace scenes
