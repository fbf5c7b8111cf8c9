#pragma once
// A skinned character: ties its skin composer, animation player and frame fitter together and
// wears the player's saved outfits.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"

namespace engine {
class SkeletonRenderer;
class Transform;
}  // namespace engine

namespace Game {

class CharacterAnimation;
class CharacterFit;
class CharacterSkin;

class Character : public Vantel::MonoCached {
public:
    // Wears saved outfit `index` (clamped; an empty album gets its first, base outfit).
    void Load(int index);
    // Stores what the dress-up scene's character wears as the current saved outfit.
    void Save();

    // Looked up on first use: the components on this object, the world skeleton among the
    // children and the first child.
    CharacterAnimation* animationComp();
    CharacterFit* fit();
    CharacterSkin* skin();
    engine::SkeletonRenderer* skeletonAnimation();
    engine::Transform* root();

private:
    engine::Handle<CharacterAnimation> _animation;
    engine::Handle<CharacterFit> _fit;
    engine::Handle<CharacterSkin> _skin;
    engine::Handle<engine::SkeletonRenderer> _skeletonAnimation;
    engine::Handle<engine::Transform> _root;
};

}  // namespace Game
