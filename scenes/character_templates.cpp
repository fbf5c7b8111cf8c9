/*
 * Registers two builders that assemble one character from shared parts. setUpComponents puts the
 * character, skin and animation components on the root, and setUpSkeleton loads the same skeleton
 * into the player that draws it. The world variant hangs a skeleton renderer under the root, the
 * UI variant a skeleton graphic inside a sized frame. Both give the fitting component the same
 * bounds.
 */
#include "scenes/character_templates.h"

#include <memory>
#include <string>

#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "engine/core/template.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

constexpr std::string_view kSkeleton = "Skeletons/character";

void setUpComponents(engine::GameObject& root) {
    root.addComponent<Game::Character>();
    auto* skin = root.addComponent<Game::CharacterSkin>();
    skin->_skinBase = {"body", "face"};
    skin->_bodySlots = {"leg_l", "leg_r", "body", "arm_l", "arm_r", "head"};
    // The catalogue's first set becomes the base outfit; with an empty catalogue the field keeps
    // its default.
    if (!Game::FactoryCostume::sets().empty()) skin->_setBase = Game::FactoryCostume::sets().front();
    skin->_equipSetBaseAtStart = true;
    auto* animation = root.addComponent<Game::CharacterAnimation>();
    animation->_animIdle = "Idle";
    animation->_animMove = "Move";
    animation->_animWin = "Win";
    animation->_animLose = "Lose";
    animation->_animInteract = "Interact";
    animation->_animPose = {"Pose_Stand", "Pose_Hold", "Pose_Wave", "Pose_Hands_Hips", "Pose_Cheer", "Pose_Lie"};
    animation->_anim = {"Emo_Wave", "Emo_Jump", "Emo_Nod", "Emo_Look", "Emo_Stretch"};
}

// A template, because the world renderer and the UI graphic are separate types that offer the same
// two members. The animation name is set first, so it is in place when the skeleton data arrives.
template <class Player>
void setUpSkeleton(Player& player) {
    player.startingAnimation = "Idle";
    player.setSkeletonData(engine::SkeletonData::load(kSkeleton));
}

// Body from the feet (y 0) to the hat; the upper body from the waist up, in skeleton units.
constexpr engine::Bounds kBoundsFull{{0, 1.55f, 0}, {1.8f, 3.1f, 0}};
// Bounds are a centre and a size: 2.05 plus or minus half of 2.1 spans y 1.0 to 3.1, the same top
// as the full body.
constexpr engine::Bounds kBoundsUpper{{0, 2.05f, 0}, {1.4f, 2.1f, 0}};

void buildWorld(engine::GameObject& root) {
    setUpComponents(root);
    auto* figure = engine::GameObject::create("Skeleton");
    figure->transform()->setParent(root.transform(), false);
    setUpSkeleton(*figure->addComponent<engine::SkeletonRenderer>());
    auto* fit = root.addComponent<Game::CharacterFit>();
    fit->_root = figure->transform();
    fit->_boundsFull = kBoundsFull;
    fit->_boundsUpper = kBoundsUpper;
}

void buildUI(engine::GameObject& root) {
    // Comes first, so the root is already a UI rectangle when the figure is placed under it.
    auto* frame = root.addComponent<engine::RectTransform>();
    frame->setSizeDelta(kit::size::character);
    setUpComponents(root);
    engine::RectTransform* figure = kit::rect(root.transform(), "Skeleton", kit::size::figure);
    setUpSkeleton(*figure->gameObject()->addComponent<engine::SkeletonGraphic>());
    auto* fit = root.addComponent<Game::CharacterFit>();
    fit->_rectTransform = frame;
    fit->_root = figure;
    fit->_boundsFull = kBoundsFull;
    fit->_boundsUpper = kBoundsUpper;
    fit->_fitAtStart = true;
}

}  // namespace

void registerCharacterTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(std::string(kCharacterTemplate), buildWorld));
    engine::Template::add(std::make_shared<engine::Template>(std::string(kCharacterUITemplate), buildUI));
}

}  // namespace scenes
