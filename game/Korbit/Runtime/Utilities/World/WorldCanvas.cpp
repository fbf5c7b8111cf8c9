/*
 * Keeps one root transform per engine run and parents world UI under it. Init fills the root only
 * when it is empty, whereas an enabled WorldCanvasRootSetter replaces whatever was there. Push
 * calls CheckCanvas first, so a root is made if none was found or set. Changing the root does not
 * move what was pushed earlier.
 */
#include "Korbit/Runtime/Utilities/World/WorldCanvas.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {
namespace {
struct State {
    engine::Handle<engine::Transform> root;
};
State& state() { return engine::Engine::current().perRun<State>(); }
}  // namespace

engine::Transform* WorldCanvasManager::Root() { return state().root.get(); }
void WorldCanvasManager::SetRoot(engine::Transform* root) { state().root = root; }

void WorldCanvasManager::Init() {
    if (Root()) return;
    for (engine::Canvas* canvas : engine::findObjectsOfType<engine::Canvas>())
        if (canvas->renderMode() == engine::RenderMode::WorldSpace) {
            SetRoot(canvas->transform());
            return;
        }
}

void WorldCanvasRootSetter::onEnable() { WorldCanvasManager::SetRoot(transform()); }

void WorldCanvasUtility::Push(engine::Transform* transform) {
    CheckCanvas();
    engine::Transform* root = WorldCanvasManager::Root();
    // Checked after CheckCanvas, so even a null transform causes the canvas to be made.
    if (!root || engine::isNull(transform)) return;
    transform->setParent(root, false);
    transform->setAsLastSibling();
}

void WorldCanvasUtility::CheckCanvas() {
    if (WorldCanvasManager::Root()) return;
    auto* go = engine::GameObject::create("CanvasWorld");
    auto* rect = go->addComponent<engine::RectTransform>();
    auto* canvas = go->addComponent<engine::Canvas>();
    go->addComponent<engine::CanvasScaler>();
    go->addComponent<engine::GraphicRaycaster>();
    WorldCanvasManager::SetRoot(rect);
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    // At this scale 1280 x 720 canvas units cover 12.8 x 7.2 world units.
    rect->setLocalScale({0.01f, 0.01f, 0.01f});
    switch (engine::Screen::orientation()) {
        case engine::ScreenOrientation::LandscapeLeft:
        case engine::ScreenOrientation::LandscapeRight: rect->setSizeDelta({1280, 720}); break;
        case engine::ScreenOrientation::Portrait:
        case engine::ScreenOrientation::PortraitUpsideDown: rect->setSizeDelta({720, 1280}); break;
        // Any other orientation value, such as AutoRotation, leaves the rectangle's size as it was
        // created.
        default: break;
    }
}

}  // namespace Korbit
