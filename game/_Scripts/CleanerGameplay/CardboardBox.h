#pragma once
// A typed garbage box: drops in, opens, fills ("pack1" to "pack3") and, when full, closes and flies
// away, counting one unit of the clean phase.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SkeletonRenderer;
}

class CardboardBox : public engine::Component {
public:
    Zet::TrashType boxType = Zet::TrashType::Food;
    // Where accepted garbage lands.
    engine::Handle<engine::Transform> pivot;
    // Pieces that fill the box (designer; below 1 reads as 1).
    int progress = 1;
    int curProgress = 0;
    engine::Handle<engine::SkeletonRenderer> skeletonAnimation;
    // The local position it drops to.
    engine::Vec3 startPos;

    // An accepted piece landed.
    void AddProgress();
    void BoxProgressCheck();
    // The capacity in use: progress, at least 1.
    int Capacity() const;

protected:
    void onEnable() override;
    void start() override;

private:
    engine::SkeletonRenderer& Skeleton();
    void Play(const char* animation);
};
