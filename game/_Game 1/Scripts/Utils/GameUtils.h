#pragma once
// Distance tests of the mini-game template; nothing in the game calls them.

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Game::GameUtils {

// True when the squared distance between the two world positions is at most d x d.
bool IsInsideSqrDistance(const engine::Transform& a, const engine::Transform& b, float d);
bool IsInsideSqrDistance(engine::Vec3 a, engine::Vec3 b, float d);

}  // namespace Game::GameUtils
