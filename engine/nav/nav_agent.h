#pragma once
// A walker on the navigation mesh: plans a path to its destination at the next nav step and moves
// its object along it in x and y on scaled time. Agents do not avoid each other.

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/nav/nav_surface.h"

namespace engine {

class NavAgent : public Component {
public:
    // Top speed in world units per second.
    float speed() const { return speed_; }
    // Sets the top speed.
    void setSpeed(float s) { speed_ = s; }
    // How fast the agent gains speed, in units per second squared.
    float acceleration() const { return acceleration_; }
    // Sets the acceleration.
    void setAcceleration(float a) { acceleration_ = a; }
    // The agent stops once this close to the end of its path.
    float stoppingDistance() const { return stoppingDistance_; }
    // Sets the stopping distance.
    void setStoppingDistance(float d) { stoppingDistance_ = d; }
    // How far from a point the agent looks for the mesh (destinations, warps, attaching).
    float searchDistance() const { return searchDistance_; }
    // Sets the search distance.
    void setSearchDistance(float d) { searchDistance_ = d; }
    // Whether the agent turns its object about z to face where it walks (on at start).
    bool updateRotation() const { return updateRotation_; }
    // Switches turning on or off; off, the agent never touches the rotation.
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    // Whether the agent keeps its object upright in the mesh plane (on at start).
    bool updateUpAxis() const { return updateUpAxis_; }
    // Switches keeping upright on or off; off, the agent never touches the rotation.
    void setUpdateUpAxis(bool on) { updateUpAxis_ = on; }

    // Sets where to walk: the nearest mesh point within the search distance, planned at the next
    // nav step (an unreachable one ends at the nearest reachable point). False, with nothing set,
    // when no mesh is near it, when it is not finite, or when the agent is disabled or off the mesh.
    bool setDestination(Vec3 target);
    // The destination set last (on the mesh).
    Vec3 destination() const { return destination_; }
    // True from setDestination until the next nav step has planned the path.
    bool pathPending() const { return pending_; }
    // Whether the agent holds a planned path.
    bool hasPath() const { return !pending_ && !corners_.empty(); }
    // How the last plan reached its target.
    NavPathStatus pathStatus() const { return status_; }
    // The planned corners from the agent's start to the end.
    const std::vector<Vec3>& pathCorners() const { return corners_; }
    // Distance left along the path; +infinity while pending and without a path.
    float remainingDistance() const;
    // World velocity of the last step; zero once stopped.
    Vec3 velocity() const { return velocity_; }
    // Whether the agent stands on a mesh.
    bool isOnNavMesh() const;
    // Moves the object to the nearest mesh point of `position` and drops the path; false, with a
    // warning, for a non-finite point, a disabled agent or no mesh near.
    bool warp(Vec3 position);
    // Drops the path and stops.
    void resetPath();

    // One nav step: plans a pending path, then walks; run by the engine after the update step.
    void navStep(float deltaSeconds);
    // A new mesh landed on `surface`: re-attach, and re-plan a walk in progress.
    void onMeshChanged(NavSurface2D* surface);

    void onEnable() override;
    void onDisable() override;

private:
    bool attach();
    bool usable(const char* call) const;
    void stop();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float searchDistance_ = 2.0f;
    bool updateRotation_ = true;
    bool updateUpAxis_ = true;

    Handle<NavSurface2D> surface_;
    bool attached_ = false;
    bool hasDestination_ = false;
    bool walking_ = false;
    bool pending_ = false;
    Vec3 destination_;
    std::vector<Vec3> corners_;
    std::size_t next_ = 0;  // the corner walked to
    NavPathStatus status_ = NavPathStatus::Invalid;
    Vec3 velocity_;
    float currentSpeed_ = 0;
    Vec3 lastPosition_;
};

}  // namespace engine
