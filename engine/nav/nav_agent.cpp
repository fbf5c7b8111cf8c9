/*
 * Walks an object along a planned path on a navigation mesh. Setting a destination only snaps the
 * target to the mesh and marks the path pending; the next nav step plans it, then moves the object
 * corner by corner and updates velocity and rotation. The position written last is remembered, so
 * a move from outside shows up as a difference and causes a new plan. Attaching to a surface must
 * come before planning, and a step retries it when the agent is off the mesh.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float flatDistance(Vec3 a, Vec3 b) { return Vec2::distance({a.x, a.y}, {b.x, b.y}); }

}  // namespace

void NavAgent::onEnable() {
    nav::World::get().add(this);
    attach();
}

void NavAgent::onDisable() {
    attached_ = false;
    surface_.reset();
    stop();
    hasDestination_ = false;
}

bool NavAgent::attach() {
    Vec3 p = transform()->position();
    Vec2 hit;
    // A position that is not finite counts as having no mesh near, so it never reaches the search.
    NavSurface2D* s = finite(p) ? nav::World::get().nearest({p.x, p.y}, searchDistance_, hit) : nullptr;
    attached_ = s != nullptr;
    surface_ = s;
    if (!s) return false;
    if (hit.x != p.x || hit.y != p.y) transform()->setPosition({hit.x, hit.y, p.z});
    // Read back after the snap, so the next nav step does not take the agent's own correction for
    // an outside move.
    lastPosition_ = transform()->position();
    return true;
}

bool NavAgent::isOnNavMesh() const { return attached_ && surface_ && surface_->hasMesh(); }

bool NavAgent::usable(const char* call) const {
    if (!isActiveAndEnabled()) {
        Log::warning(fmt::format("Navigation: {} on the disabled agent of '{}' does nothing", call, name()));
        return false;
    }
    if (!isOnNavMesh()) {
        Log::warning(fmt::format("Navigation: {} on the agent of '{}', which is not on a navigation mesh, does nothing",
                                 call, name()));
        return false;
    }
    return true;
}

// Leaves hasDestination_ and destination_ alone; callers that also give up the target clear the
// flag themselves.
void NavAgent::stop() {
    corners_.clear();
    next_ = 0;
    pending_ = false;
    walking_ = false;
    status_ = NavPathStatus::Invalid;
    velocity_ = {};
    currentSpeed_ = 0;
}

bool NavAgent::setDestination(Vec3 target) {
    if (!finite(target)) {
        Log::warning(fmt::format("Navigation: the agent of '{}' was given a destination that is not finite", name()));
        return false;
    }
    if (!usable("setDestination")) return false;
    Vec3 snapped;
    if (!surface_->samplePosition(target, searchDistance_, snapped)) return false;
    destination_ = {snapped.x, snapped.y, transform()->position().z};
    hasDestination_ = true;
    // currentSpeed_ is kept, so a new target given in mid-walk does not make the agent accelerate
    // from zero again.
    corners_.clear();
    next_ = 0;
    pending_ = true;
    walking_ = true;
    return true;
}

float NavAgent::remainingDistance() const {
    if (pending_ || corners_.empty()) return std::numeric_limits<float>::infinity();
    // All corners passed means arrived, which is 0, unlike the infinity for no path.
    if (next_ >= corners_.size()) return 0;
    Vec3 p = transform()->position();
    float d = flatDistance(p, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += flatDistance(corners_[i - 1], corners_[i]);
    return d;
}

bool NavAgent::warp(Vec3 position) {
    if (!finite(position)) {
        Log::warning(fmt::format("Navigation: the agent of '{}' was warped to a point that is not finite", name()));
        return false;
    }
    // Does not go through usable(), because an agent that is off the mesh may be warped onto one.
    if (!isActiveAndEnabled()) {
        Log::warning(fmt::format("Navigation: warp on the disabled agent of '{}' does nothing", name()));
        return false;
    }
    Vec2 hit;
    NavSurface2D* s = nav::World::get().nearest({position.x, position.y}, searchDistance_, hit);
    if (!s) {
        Log::warning(fmt::format("Navigation: no navigation mesh near the warp point of '{}'", name()));
        return false;
    }
    transform()->setPosition({hit.x, hit.y, transform()->position().z});
    lastPosition_ = transform()->position();
    surface_ = s;
    attached_ = true;
    stop();
    hasDestination_ = false;
    return true;
}

void NavAgent::resetPath() {
    if (!usable("resetPath")) return;
    stop();
    hasDestination_ = false;
}

void NavAgent::onMeshChanged(NavSurface2D* surface) {
    if (!isActiveAndEnabled()) return;
    // An attached agent ignores other surfaces; an unattached one tries to attach whichever
    // surface changed.
    if (attached_ && surface_.get() != surface) return;
    if (!attach()) {
        // This clears walking_, so a later mesh does not resume the walk; a new setDestination is
        // needed.
        stop();
        return;
    }
    // A walk in progress is planned again on the new mesh at the next nav step.
    if (hasDestination_ && walking_) {
        corners_.clear();
        next_ = 0;
        pending_ = true;
    }
}

void NavAgent::navStep(float dt) {
    if (!isOnNavMesh() && !attach()) return;
    Transform* t = transform();
    Vec3 p = t->position();
    // Moved by someone else since the last step: plan the walk from where it stands now.
    if (walking_ && !pending_ && (p.x != lastPosition_.x || p.y != lastPosition_.y)) pending_ = true;
    if (pending_) {
        pending_ = false;
        NavPath path;
        if (surface_->calculatePath(p, destination_, path, searchDistance_)) {
            corners_ = std::move(path.corners);
            // The walk is flat, so the corners take the object's own z.
            for (Vec3& c : corners_) c.z = p.z;
            status_ = path.status;
            // Corner 0 is the start, so walking begins at corner 1. A path of a single corner sets
            // next_ past the end, which the arrival test below treats as arrived.
            next_ = corners_.size() > 1 ? 1 : corners_.size();
        } else {
            stop();
            lastPosition_ = p;
            return;
        }
    }
    lastPosition_ = p;
    if (corners_.empty() || !walking_) {
        velocity_ = {};
        return;
    }
    float remaining = remainingDistance();
    if (remaining <= stoppingDistance_ || next_ >= corners_.size()) {
        walking_ = false;
        velocity_ = {};
        currentSpeed_ = 0;
        return;
    }
    // Written this way to catch NaN as well as zero; the velocity below divides by dt. The path
    // stays, so the walk goes on at the next positive step.
    if (!(dt > 0)) {
        velocity_ = {};
        return;
    }
    // With speed 3.5, acceleration 8 and dt 0.1 the speed goes 0.8, 1.6, 2.4, 3.2, then 3.5. There
    // is no braking towards the end.
    currentSpeed_ = std::min(speed_, currentSpeed_ + std::max(0.0f, acceleration_) * dt);
    float travel = std::max(0.0f, currentSpeed_) * dt;
    Vec3 at = p;
    // One step can pass several corners: with travel 0.35 and a corner 0.2 away, the remaining
    // 0.15 is spent towards the next one.
    while (travel > 0 && next_ < corners_.size()) {
        Vec3 c = corners_[next_];
        float d = flatDistance(at, c);
        if (d <= travel) {
            at = {c.x, c.y, p.z};
            travel -= d;
            ++next_;
        } else {
            at = at + Vec3{c.x - at.x, c.y - at.y, 0} * (travel / d);
            travel = 0;
        }
    }
    // Taken from the net move, so a step that rounds a corner reports less than currentSpeed_.
    velocity_ = Vec3{at.x - p.x, at.y - p.y, 0} / dt;
    t->setPosition(at);
    lastPosition_ = t->position();
    if (remainingDistance() <= stoppingDistance_) {
        walking_ = false;
        velocity_ = {};
        currentSpeed_ = 0;
    }
    if (updateRotation_ || updateUpAxis_) {
        Vec3 e = t->eulerAngles();
        if (updateUpAxis_) e.x = e.y = 0;
        // Local +x is the facing side, as an angle of 0 points along +x. Without movement the old
        // angle stays.
        if (updateRotation_ && (at.x != p.x || at.y != p.y)) e.z = std::atan2(at.y - p.y, at.x - p.x) * kRad2Deg;
        t->setEulerAngles(e);
    }
}

}  // namespace engine
