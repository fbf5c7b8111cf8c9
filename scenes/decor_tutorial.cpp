/*
 * Adds the walk-through's overlays, hands and marks to a finished decoration screen and gives
 * DecorTutorial its references to them and to the existing buttons and tabs. Those existing parts
 * are found by path, so their names in the scene builder must match the ones used here.
 */
#include "scenes/decor_tutorial.h"

#include <string>

#include "_Scripts/DecorGameplay/DecorTutorial.h"
#include "_Scripts/UI/TabControl.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scenes/kit/kit.h"
#include "scenes/tutorial_hand.h"

namespace scenes {
namespace {

// Throws with the path in the message, so a renamed or absent part stops the build instead of
// leaving a null pointer to be followed below.
engine::Transform* part(engine::RectTransform* screen, const char* path) {
    engine::Transform* found = screen->find(path);
    if (!found) throw engine::NullReferenceError(std::string("The decoration walk-through needs ") + path);
    return found;
}

}  // namespace

DecorTutorial* addDecorTutorial(engine::RectTransform* screen) {
    auto* object = engine::GameObject::create("DecorTutorial");
    // Inactive while the fields are filled, so the component cannot start with half of its
    // references.
    object->setActive(false);
    auto* tutorial = object->addComponent<DecorTutorial>();

    // The overlay only marks the walk-through; the locks, not the overlay, keep the player on the step.
    engine::RectTransform* overlay = kit::fill(screen, "Tutorial1");
    kit::image(overlay, {0, 0, 0, 0.15f})->setRaycastTarget(false);
    overlay->gameObject()->setActive(false);
    tutorial->tut1 = overlay->gameObject();
    tutorial->hand1 = tutorialHand(overlay, "Hand1", true);

    tutorial->btn_Save = part(screen, "Tools/Save")->gameObject()->getComponent<engine::Button>();
    tutorial->home = part(screen, "TopBar/Leave")->gameObject()->getComponent<engine::Button>();
    // find gives a plain Transform; the cast yields null if the object has another kind of
    // transform.
    tutorial->tab = dynamic_cast<engine::RectTransform*>(part(screen, "Shop/Tabs"));
    tutorial->tabControl = part(screen, "Shop")->gameObject()->getComponent<TabControl>();

    // The second walk-through: a hand sliding between two marks; nothing starts it.
    engine::RectTransform* second = kit::fill(screen, "Tutorial2");
    second->gameObject()->setActive(false);
    tutorial->tut2 = second->gameObject();
    engine::RectTransform* marks = kit::rect(screen, "Tutorial2Objects", {0, 0});
    // The two marks lie 400 units apart on one line, at -200 and 200.
    kit::rect(marks, "From", {10, 10}, {-200, 0});
    kit::rect(marks, "To", {10, 10}, {200, 0});
    marks->gameObject()->setActive(false);
    tutorial->objectParent = marks->gameObject();
    tutorial->hand2 = tutorialHand(screen, "Hand2");

    object->setActive(true);
    return tutorial;
}

}  // namespace scenes
