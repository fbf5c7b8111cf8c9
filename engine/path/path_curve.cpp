/*
 * Keeps a world-space copy of a local polyline and answers distance queries on that copy. The
 * queries here go through worldPath(), which rebuilds the copy only when the object's matrix
 * differs from the stored one or setPoints() has run.
 */
#include "engine/path/path_curve.h"

#include <cmath>
#include <cstring>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Compares bytes, so 0 against -0 counts as different; that costs only one extra rebuild.
bool same(const Affine& a, const Affine& b) { return std::memcmp(&a, &b, sizeof(Affine)) == 0; }

}  // namespace

void PathCurve::setPoints(std::vector<Vec3> localPoints, bool closed) {
    local_ = Polyline(std::move(localPoints), closed);
    worldValid_ = false;
}

const Polyline& PathCurve::worldPath() const {
    Affine m = transform()->localToWorld();
    if (!worldValid_ || !same(m, worldKey_)) {
        world_ = local_.transformed(m);
        worldKey_ = m;
        worldValid_ = true;
    }
    return world_;
}

Vec3 PathCurve::getPointAtDistance(float distance, EndOfPathInstruction end) const {
    const Polyline& path = worldPath();
    if (path.empty()) return transform()->position();
    float length = path.length();
    // Wrapping by a zero length has no meaning, so coincident points answer with the first one.
    if (!std::isfinite(distance) || length <= 0) return path.pointAt(0);
    switch (end) {
        // On a path of length 10, distance 12 becomes 2 here and 8 under Reverse.
        case EndOfPathInstruction::Loop: distance = math::repeat(distance, length); break;
        case EndOfPathInstruction::Reverse: distance = math::pingPong(distance, length); break;
        case EndOfPathInstruction::Stop: break;  // pointAt clamps
    }
    return path.pointAt(distance);
}

float PathCurve::getClosestDistanceAlongPath(Vec3 worldPoint) const { return worldPath().closestDistance(worldPoint); }

}  // namespace engine
