#pragma once
// 2D body conveniences.

#include "engine/core/math.h"
#include "engine/physics2d/rigidbody2d.h"

namespace framework::ExtensionsRigidbody2D {
// Pushes the body away from the explosion point, strongest at the point and fading to nothing at
// the radius; a non-zero upwards modifier lifts the direction. A body at the point (with no
// modifier) or a radius of 0 or less gets no force.
void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vec2 explosionPosition,
                       float explosionRadius, float upwardsModifier = 0,
                       engine::ForceMode2D mode = engine::ForceMode2D::Force);
}  // namespace framework::ExtensionsRigidbody2D

namespace Korbit {
namespace ExtensionsRigidbody2D = framework::ExtensionsRigidbody2D;
}  // namespace Korbit
