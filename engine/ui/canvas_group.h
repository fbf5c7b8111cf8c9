#pragma once
// A canvas group: alpha, interaction and raycast blocking for a whole UI subtree.

#include "engine/core/object.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; SceneChanges::note(); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; SceneChanges::note(); }
    // Stops the groups above this one from having a say.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; SceneChanges::note(); }

    // What the enabled groups on the object and its ancestors allow together.
    static float groupAlpha(const GameObject* object);
    static bool allowsInteraction(const GameObject* object);
    static bool allowsRaycasts(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
