#pragma once
// A polyline measured by arc length: points at a distance along it and the distance along it
// nearest to a point.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Polyline {
public:
    // An empty line: length 0, no points.
    Polyline() = default;
    // A line through the points in order; a closed one runs on from the last point to the first.
    explicit Polyline(std::vector<Vec3> points, bool closed = false);

    // The points as given (without the closing point of a closed line).
    std::span<const Vec3> points() const { return {points_.data(), given_}; }
    // Whether the line runs back to its first point.
    bool closed() const { return closed_; }
    // Whether the line has no points.
    bool empty() const { return given_ == 0; }
    // The arc length, closing segment included.
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // The point at a distance along the line, clamped to its ends; a non-finite distance counts
    // as 0. An empty line gives the origin.
    Vec3 pointAt(float distance) const;
    // The distance along the line of its point nearest to `point` (the first one on a tie).
    float closestDistance(Vec3 point) const;

    // The same line with every point mapped through `m` (distances measured anew).
    Polyline transformed(const Affine& m) const;

private:
    std::vector<Vec3> points_;    // a closed line repeats its first point at the end
    std::vector<float> lengths_;  // arc length at each point
    std::size_t given_ = 0;
    bool closed_ = false;
};

}  // namespace engine
