#pragma once
// A 2D navigation surface: builds a mesh from the walkable modifiers minus the not-walkable ones,
// now or on a worker thread, and answers nearest-point and path queries on it.

#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// Which modifiers a surface builds from.
enum class CollectObjects { All = 0, Children = 1 };

// How far a path reaches (the values follow the usual engine's).
enum class NavPathStatus { Complete = 0, Partial = 1, Invalid = 2 };

// A path between two mesh points.
struct NavPath {
    // The turning points from start to end, both included; z is the caller's start z.
    std::vector<Vec3> corners;
    // Complete reaches the target; Partial ends at the reachable point nearest to it.
    NavPathStatus status = NavPathStatus::Invalid;
};

class NavSurface2D : public Component {
public:
    // The walkers' radius: the mesh keeps this far from props and edges.
    float agentRadius() const { return agentRadius_; }
    // Sets the radius for the next build.
    void setAgentRadius(float r) { agentRadius_ = r; }
    // The side of one voxel of the build, in world units.
    float voxelSize() const { return voxelSize_; }
    // Sets the voxel side for the next build.
    void setVoxelSize(float s) { voxelSize_ = s; }
    // Whether builds take the modifiers of every loaded scene (the default) or only those under it.
    CollectObjects collectObjects() const { return collect_; }
    // Chooses which modifiers builds take.
    void setCollectObjects(CollectObjects c) { collect_ = c; }

    // Builds the mesh now; it is in use when this returns (a build running on the worker is dropped).
    void buildNavMesh();
    // Copies the shapes now and builds on a worker; the mesh is in use from the next frame, whose
    // start waits for the worker. A request while a build runs waits for it (the latest one wins).
    void buildNavMeshAsync();
    // Whether a build is running or waiting.
    bool isBuilding() const { return worker_.valid() || queued_.has_value(); }
    // Whether a mesh with something walkable is in use.
    bool hasMesh() const { return mesh_ != nullptr; }
    // Number of polygons of the mesh in use.
    int polygonCount() const;

    // The nearest mesh point within maxDistance of a point (z kept), if any.
    bool samplePosition(Vec3 point, float maxDistance, Vec3& hit) const;
    // A path between the mesh points nearest to `from` and `to` (each within `searchDistance`).
    bool calculatePath(Vec3 from, Vec3 to, NavPath& path, float searchDistance = 2.0f) const;

    // The mesh in use, shared with the agents on it.
    const std::shared_ptr<const nav::Mesh>& mesh() const { return mesh_; }
    // Joins a finished worker at the frame start: puts its mesh in use and starts a waiting request.
    void joinBuild();

    void awake() override;
    void onDestroy() override;

private:
    nav::BuildInput collect() const;
    void startWorker(nav::BuildInput input);
    void use(nav::BuildResult result);

    float agentRadius_ = 0.5f;
    float voxelSize_ = 0.15f;
    CollectObjects collect_ = CollectObjects::All;
    std::shared_ptr<const nav::Mesh> mesh_;
    std::future<nav::BuildResult> worker_;
    std::optional<nav::BuildInput> queued_;
};

}  // namespace engine
