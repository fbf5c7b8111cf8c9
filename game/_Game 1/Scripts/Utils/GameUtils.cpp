/*
 * Compares squared lengths, which avoids a square root; the boundary counts as inside, and a
 * negative d acts like its absolute value.
 */
#include "_Game 1/Scripts/Utils/GameUtils.h"

namespace Game::GameUtils {

bool IsInsideSqrDistance(const engine::Transform& a, const engine::Transform& b, float d) {
    return IsInsideSqrDistance(a.position(), b.position(), d);
}

bool IsInsideSqrDistance(engine::Vec3 a, engine::Vec3 b, float d) {
    return (a - b).sqrLength() <= d * d;
}

}  // namespace Game::GameUtils
