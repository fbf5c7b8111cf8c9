/*
 * Stores a running arc length beside each point and answers both queries from that table.
 * pointAt() searches it for a segment and interpolates, while closestDistance() projects onto each
 * segment and turns the result back into a distance. The two vectors always have equal size.
 */
#include "engine/path/polyline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Polyline::Polyline(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    given_ = points_.size();
    // given_ is taken before this push, so it excludes the repeated point. A closed 3-4-5 triangle
    // stores four points with lengths 0, 3, 7, 12.
    if (closed_ && given_ > 1) points_.push_back(points_.front());
    lengths_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vec3::distance(points_[i - 1], points_[i]);
        lengths_.push_back(total);
    }
}

Vec3 Polyline::pointAt(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || !std::isfinite(distance) || distance <= 0) return points_.front();
    if (distance >= lengths_.back()) return points_.back();
    // The first point at or beyond the distance ends the segment it lies on.
    auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    float seg = lengths_[i] - lengths_[i - 1];
    // With lengths 0, 3, 7, distance 5 finds i = 2 and f = (5 - 3) / 4 = 0.5.
    float f = seg > 0 ? (distance - lengths_[i - 1]) / seg : 1.0f;
    return Vec3::lerp(points_[i - 1], points_[i], f);
}

float Polyline::closestDistance(Vec3 point) const {
    if (points_.size() < 2) return 0;
    float best = (point - points_.front()).sqrLength();
    float bestAlong = 0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        Vec3 a = points_[i - 1], ab = points_[i] - a;
        float len2 = ab.sqrLength();
        float t = len2 > 0 ? std::clamp(Vec3::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float d2 = (a + ab * t - point).sqrLength();
        // The strict test makes the start of a closed line win over its repeated point, giving 0
        // instead of the full length.
        if (d2 < best) {
            best = d2;
            bestAlong = lengths_[i - 1] + (lengths_[i] - lengths_[i - 1]) * t;
        }
    }
    return bestAlong;
}

Polyline Polyline::transformed(const Affine& m) const {
    std::vector<Vec3> out;
    out.reserve(given_);
    // The constructor appends the closing point again, so only the given points are passed on.
    for (std::size_t i = 0; i < given_; ++i) out.push_back(m.point(points_[i]));
    return Polyline(std::move(out), closed_);
}

}  // namespace engine
