#pragma once
// Tween shortcuts on transforms: moves, scales, rotations, jumps, punches, shakes and paths. Each
// tween has the transform as its target, so it dies with the object.

#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace engine::tweens {

// World and local position.
Tween move(Transform* t, Vec3 end, float duration, bool snapping = false);
Tween localMove(Transform* t, Vec3 end, float duration, bool snapping = false);
Tween moveX(Transform* t, float end, float duration, bool snapping = false);
Tween moveY(Transform* t, float end, float duration, bool snapping = false);
Tween localMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween localMoveY(Transform* t, float end, float duration, bool snapping = false);

// Local scale.
Tween scale(Transform* t, Vec3 end, float duration);
Tween scale(Transform* t, float uniformEnd, float duration);

// World and local rotation to (or, in the add modes, by) Euler angles in degrees.
Tween rotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform* t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Moves to `end` while hopping `jumps` times, each `power` units high (along y). The tween's ease
// shapes the whole move, hops included.
Tween jump(Transform* t, Vec3 end, float power, int jumps, float duration, bool snapping = false);
Tween localJump(Transform* t, Vec3 end, float power, int jumps, float duration, bool snapping = false);

// Punches and shakes are eased Linear unless told otherwise.
// Punches: out by `punch` from the current value and back, vibrating about `vibrato` times a second
// with shrinking swings; elasticity 0..1 is how far each swing goes back past the start (1: as far
// as it came). Ends exactly where it started.
Tween punchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes: random swings up to `strength` (per axis), about `vibrato` a second, each turned up to
// `randomness` degrees from the opposite of the last; with fadeOut they shrink to nothing. Uses the
// engine's random source and ends where it started.
Tween shakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Moves along a path from the current position through the waypoints at an even speed; each curved
// segment is measured with `resolution` samples. For CubicBezier the waypoints come in threes:
// segment end, control point near the segment start, control point near the segment end.
Tween path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
           int resolution = 10);
Tween localPath(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                int resolution = 10);

}  // namespace engine::tweens
