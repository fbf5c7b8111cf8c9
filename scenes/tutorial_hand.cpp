/*
 * Makes a 100 by 100 UI rectangle that plays the skeleton's "Tap" animation and returns it for the
 * caller to place.
 */
#include "scenes/tutorial_hand.h"

#include "engine/skeleton/skeleton_renderer.h"
#include "scenes/kit/kit.h"

namespace scenes {

engine::RectTransform* tutorialHand(engine::Transform* parent, const std::string& name, bool shown) {
    engine::RectTransform* hand = kit::rect(parent, name, {100, 100});
    auto* graphic = hand->gameObject()->addComponent<engine::SkeletonGraphic>();
    // Otherwise the hand would catch the taps meant for the control beneath it.
    graphic->setRaycastTarget(false);
    graphic->startingAnimation = "Tap";
    graphic->setSkeletonData(engine::SkeletonData::load("Skeletons/hand"));
    hand->gameObject()->setActive(shown);
    return hand;
}

}  // namespace scenes
