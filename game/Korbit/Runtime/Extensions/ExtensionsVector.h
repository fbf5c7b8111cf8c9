#pragma once
// Conveniences on 2D and 3D vectors: component-wise products, rotations, compass angles, random
// values within a range and integer rounding.

#include "engine/core/math.h"

namespace framework::ExtensionsVector2 {
engine::Vec2 MultipliedBy(engine::Vec2 a, engine::Vec2 b);
// Counter-clockwise rotation.
engine::Vec2 Rotate(engine::Vec2 v, float degrees);
engine::Vec2 RotateRadians(engine::Vec2 v, float radians);
// Compass angle in [0, 360): (0, 1) is 0, (1, 0) is 90, (-1, 0) is 270.
float ToAngle(engine::Vec2 v);
// A random float between x and y, both ends included.
float RandomWithin(engine::Vec2 range);
}  // namespace framework::ExtensionsVector2

namespace framework::ExtensionsVector2Int {
// A random int from x up to but excluding y.
int RandomWithin(engine::Vec2Int range);
}  // namespace framework::ExtensionsVector2Int

namespace framework::ExtensionsVector3 {
engine::Vec3 MultipliedBy(engine::Vec3 a, engine::Vec3 b);
// Each component to the nearest integer, halves to the even one.
engine::Vec3Int RoundToInt(engine::Vec3 v);
engine::Vec3Int FloorToInt(engine::Vec3 v);
engine::Vec3Int CeilToInt(engine::Vec3 v);
}  // namespace framework::ExtensionsVector3

namespace Korbit {
namespace ExtensionsVector2 = framework::ExtensionsVector2;
namespace ExtensionsVector2Int = framework::ExtensionsVector2Int;
namespace ExtensionsVector3 = framework::ExtensionsVector3;
}  // namespace Korbit
