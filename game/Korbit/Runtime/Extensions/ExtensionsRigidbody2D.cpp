/*
 * Turns an explosion into a single force on a body that falls off linearly with distance.
 */
#include "Korbit/Runtime/Extensions/ExtensionsRigidbody2D.h"

#include <algorithm>

namespace framework::ExtensionsRigidbody2D {

void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vec2 explosionPosition,
                       float explosionRadius, float upwardsModifier, engine::ForceMode2D mode) {
    // Negated so that a NaN radius returns here too.
    if (!(explosionRadius > 0)) return;
    engine::Vec2 direction = body.position() - explosionPosition;
    float distance = direction.length();
    if (upwardsModifier != 0) {
        direction.y += upwardsModifier;
        direction = direction.normalized();
    } else {
        if (distance == 0) return;
        direction = direction / distance;
    }
    // With force 10, radius 4 and distance 1 the strength is 10 * (1 - 0.25) = 7.5.
    float strength = explosionForce * (1 - std::clamp(distance / explosionRadius, 0.0f, 1.0f));
    body.addForce(direction * strength, mode);
}

}  // namespace framework::ExtensionsRigidbody2D
