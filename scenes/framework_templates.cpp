/*
 * Builds the scene-transition curtain as a template: the root carries the canvas and the loader,
 * and a child panel carries the black image and its animation.
 */
#include "scenes/framework_templates.h"

#include <memory>

#include "Korbit/Runtime/Utilities/Scene/SceneLoader.h"
#include "engine/render/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

// Adds two states and no transitions between them, so a fade has to be started by its state's
// name; renaming a state breaks that.
std::shared_ptr<const engine::AnimatorController> curtainController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"FadeIn", {"FadeIn", 1.0f, false}});
    controller->states.push_back({"FadeOut", {"FadeOut", 1.0f, false}});
    return controller;
}

void buildCurtain(engine::GameObject& root) {
    root.addComponent<engine::RectTransform>();
    auto* canvas = root.addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // Over every popup and panel of the game.
    canvas->setSortingOrder(1000);
    // Lets the full-screen panel catch touches, so they do not reach the interface under it.
    root.addComponent<engine::GraphicRaycaster>();
    root.addComponent<Korbit::SceneLoader>();

    engine::RectTransform* panel = kit::fill(root.transform(), "Curtain");
    kit::image(panel, kit::palette::black);
    panel->gameObject()->addComponent<engine::CanvasGroup>();
    // The animator is on the panel beside its canvas group, not on the root with the loader.
    auto* animator = panel->gameObject()->addComponent<engine::Animator>();
    animator->setController(curtainController());
    // Transitions run on unscaled time, like their timers.
    animator->setUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
}

}  // namespace

// The name is the lookup key, so it must stay equal to the one used in settings.
void registerFrameworkTemplates() { engine::Template::add(std::make_shared<engine::Template>("SceneLoader", buildCurtain)); }

}  // namespace scenes
