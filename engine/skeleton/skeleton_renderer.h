#pragma once
// Scene components that own a skeleton and its animation state, advance them each frame and
// draw them: SkeletonRenderer in the world (sorted like sprites), SkeletonGraphic on a UI canvas.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

// What any skeletal component offers: its skeleton (null until data is set).
class SkeletonComponent {
public:
    virtual ~SkeletonComponent() = default;
    virtual Skeleton* skeleton() const = 0;
    const SkeletonData* skeletonData() const;
};

// What any animated skeletal component offers: its animation state (null until data is set).
class AnimationStateComponent {
public:
    virtual ~AnimationStateComponent() = default;
    virtual AnimationState* animationState() const = 0;
};

// One attachment as drawn: its slot, its quad's corners in world space and its final colour.
struct DrawnAttachment {
    std::string slot;
    const Attachment* attachment = nullptr;
    Vec3 corners[4];  // lower-left, lower-right, upper-right, upper-left
    Color color;
};

// The shared part of both components: data, skeleton, state and the per-frame step.
class SkeletonPlayer : public SkeletonComponent, public AnimationStateComponent {
public:
    // Builds a fresh skeleton (in its setup pose) and animation state over the data; null clears.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    Skeleton* skeleton() const override { return skeleton_.get(); }
    AnimationState* animationState() const override { return state_.get(); }

    // Designer fields applied when data is set: the skin worn and the animation played on track 0.
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;

    // Advances the state by a delta, poses the skeleton and updates its world transforms.
    void advance(float delta);

protected:
    // The attachments in slot order, placed by the given object-to-world transform.
    std::vector<DrawnAttachment> drawList(const Affine& toWorld, Color tint) const;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

// A skeleton drawn in the world with a sorting layer and order.
class SkeletonRenderer : public Renderer, public SkeletonPlayer {
public:
    void update() override;
    Bounds bounds() const override;
    std::vector<DrawnAttachment> drawList() const;
    void draw(const DrawContext& context, DrawList& list) const override;
};

// A skeleton drawn on a UI canvas, tinted by the graphic's colour; one skeleton unit is one UI unit.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    void update() override;
    std::vector<DrawnAttachment> drawList() const;
    void draw(const GraphicDraw& context) const override;
};

}  // namespace engine
