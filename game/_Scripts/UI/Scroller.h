#pragma once
// Drifts a raw image's texture rectangle at a random speed per axis that changes every few seconds.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class RawImage;
}

class Scroller : public engine::Component {
public:
    // Designer-set.
    engine::Handle<engine::RawImage> image;
    // Speed per axis, texture units per second.
    float minSpeed = 0.1f;
    float maxSpeed = 1.0f;
    float directionChangeInterval = 2.0f;
    bool scroll = false;

    // Current speeds and the seconds left until new ones.
    float x = 0;
    float y = 0;
    float directionChangeTimer = 0;
    // The texture rectangle at start; its size stays in use.
    engine::Rect originalUVRect;

    void Scroll() { scroll = true; }
    // New speeds: each axis between minSpeed and maxSpeed, either way.
    void ChangeDirection();

protected:
    void start() override;
    void update() override;
};
