#pragma once
// A designer-drawn path on an object: points at a distance along it and the distance along it
// nearest to a point, in world space.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/path/polyline.h"

namespace engine {

// What a distance past either end of a path means.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class PathCurve : public Component {
public:
    // Sets the path's points in the object's local space.
    void setPoints(std::vector<Vec3> localPoints, bool closed = false);
    // The path in the object's local space.
    const Polyline& localPath() const { return local_; }
    // The path as it lies in the world now.
    const Polyline& worldPath() const;

    // The world length of the path.
    float length() const { return worldPath().length(); }
    // The world point at a distance along the path: Loop wraps around, Reverse runs back and forth,
    // Stop holds at the ends. A path without points gives its object's position.
    Vec3 getPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The distance along the path of its point nearest to a world point (0 without points).
    float getClosestDistanceAlongPath(Vec3 worldPoint) const;

private:
    Polyline local_;
    mutable Polyline world_;
    mutable Affine worldKey_;
    mutable bool worldValid_ = false;
};

}  // namespace engine
