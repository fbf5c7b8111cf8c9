/*
 * Computes products, rotations, angles, random picks and integer roundings from vectors passed by
 * value, so the inputs stay unchanged.
 */
#include "Korbit/Runtime/Extensions/ExtensionsVector.h"

#include <cmath>

#include "engine/core/time.h"

namespace framework::ExtensionsVector2 {
engine::Vec2 MultipliedBy(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }
engine::Vec2 Rotate(engine::Vec2 v, float degrees) { return RotateRadians(v, degrees * engine::kDeg2Rad); }
engine::Vec2 RotateRadians(engine::Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    // Turning (1, 0) by 90 degrees gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float ToAngle(engine::Vec2 v) {
    // Passing x first puts zero on the positive y axis and makes angles grow clockwise; (-1, 0)
    // yields -90, which the next line lifts to 270.
    float a = std::atan2(v.x, v.y) * engine::kRad2Deg;
    return a < 0 ? a + 360.0f : a;
}
float RandomWithin(engine::Vec2 range) { return engine::Random::range(range.x, range.y); }
}  // namespace framework::ExtensionsVector2

namespace framework::ExtensionsVector2Int {
// The range (1, 4) can give 1, 2 or 3.
int RandomWithin(engine::Vec2Int range) { return engine::Random::range(range.x, range.y); }
}  // namespace framework::ExtensionsVector2Int

namespace framework::ExtensionsVector3 {
engine::Vec3 MultipliedBy(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
engine::Vec3Int RoundToInt(engine::Vec3 v) {
    // Under the default rounding mode 1.5 and 2.5 both become 2.
    return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y)), static_cast<int>(std::nearbyint(v.z))};
}
engine::Vec3Int FloorToInt(engine::Vec3 v) {
    // The cast alone would cut towards zero; floor first takes -1.5 to -2.
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)), static_cast<int>(std::floor(v.z))};
}
engine::Vec3Int CeilToInt(engine::Vec3 v) {
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y)), static_cast<int>(std::ceil(v.z))};
}
}  // namespace framework::ExtensionsVector3
