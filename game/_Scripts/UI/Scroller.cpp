/*
 * Moves a raw image's texture rectangle a little each frame while scroll is set. ChangeDirection
 * draws both speeds at start and again whenever the timer runs out; with scroll off, the timer
 * stands still too.
 */
#include "_Scripts/UI/Scroller.h"

#include "engine/core/time.h"
#include "engine/ui/raw_image.h"

namespace {

float randomSpeed(float minSpeed, float maxSpeed) {
    float speed = engine::Random::range(minSpeed, maxSpeed);
    // The sign is drawn separately, so 0.1 to 1.0 gives -1.0 to -0.1 or 0.1 to 1.0, never a near
    // standstill.
    return engine::Random::value() > 0.5f ? speed : -speed;
}

}  // namespace

void Scroller::start() {
    ChangeDirection();
    directionChangeTimer = directionChangeInterval;
    if (engine::RawImage* raw = image.get()) originalUVRect = raw->uvRect();
}

void Scroller::ChangeDirection() {
    x = randomSpeed(minSpeed, maxSpeed);
    y = randomSpeed(minSpeed, maxSpeed);
}

void Scroller::update() {
    if (!scroll) return;
    const float dt = engine::Time::deltaTime();
    if (engine::RawImage* raw = image.get()) {
        const engine::Rect uv = raw->uvRect();
        raw->setUvRect({uv.x + x * dt, uv.y + y * dt, originalUVRect.width, originalUVRect.height});
    }
    directionChangeTimer -= dt;
    if (directionChangeTimer <= 0) {
        ChangeDirection();
        directionChangeTimer = directionChangeInterval;
    }
}
