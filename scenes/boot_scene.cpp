/*
 * Builds the boot screen in code: a canvas with background, title and progress bar, then three
 * objects that carry the loader, the cache clearer and the game manager. The bar is a plain slider
 * with no logic of its own; it is handed to the loader together with the loading time and the name
 * of the scene that follows.
 */
#include "scenes/boot_scene.h"

#include "_Scripts/System/CacheClearer.h"
#include "_Scripts/System/GameManager.h"
#include "_Scripts/System/Loading.h"
#include "engine/core/core.h"
#include "engine/ui/slider.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

namespace palette = kit::palette;

// A bar that only shows progress: the player cannot drag it.
engine::Slider* loadingBar(engine::Transform* screen) {
    engine::RectTransform* bar = kit::rect(screen, "Loading Bar", {800, 60}, {0, -500});
    kit::image(bar, palette::dialog)->setRaycastTarget(false);
    engine::RectTransform* area = kit::stretch(kit::fill(bar, "Fill Area"), {0, 0}, {1, 1}, {-16, -16});
    engine::RectTransform* fill = kit::fill(area, "Fill");
    kit::image(fill, palette::accent)->setRaycastTarget(false);
    auto* slider = bar->gameObject()->addComponent<engine::Slider>();
    // The slider shows its value by resizing this rectangle inside the fill area.
    slider->setFillRect(fill);
    slider->setInteractable(false);
    // Empties the bar without raising the slider's change event.
    slider->setValueWithoutNotify(0);
    return slider;
}

}  // namespace

void buildBootScene() {
    engine::RectTransform* screen = kit::screen("Canvas");
    kit::image(kit::fill(screen, "Background"), palette::panel);
    kit::label(kit::rect(screen, "Title", {900, 200}, {0, 200}), "Home Makeover", kit::text::title);

    auto* loading = engine::GameObject::create("Loading")->addComponent<Loading>();
    loading->slider = loadingBar(screen);
    loading->timeLoading = 3;
    loading->nextScene = "Game";
    engine::GameObject::create("CacheClearer")->addComponent<CacheClearer>();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
}

}  // namespace scenes
