#pragma once
// The nav module's inside: building a 2D navigation mesh from polygons with Recast, and the
// Detour queries on it. Game (x, y) is Recast's (x, z) at height 0.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav {

// A polygon area in world x, y: its loops are filled even-odd, so an inner loop is a hole.
struct Shape {
    std::vector<std::vector<Vec2>> loops;
    bool walkable = true;
};

// Everything a build needs, copied off the scene so a worker can run it.
struct BuildInput {
    std::vector<Shape> shapes;
    float agentRadius = 0.5f;
    float voxelSize = 0.15f;
    // Larger areas coarsen the voxels rather than take the memory.
    double maxVoxels = 4096.0 * 4096.0;
};

// Result of one path query.
enum class PathResult { Complete, Partial, None };

// A built mesh with its query object; main thread only once built.
class Mesh {
public:
    Mesh(dtNavMesh* mesh, dtNavMeshQuery* query);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The nearest mesh point within maxDistance (in x and y) of p, if any.
    bool nearest(Vec2 p, float maxDistance, Vec2& out) const;
    // Corners from `from` to `to`, both snapped to the mesh within `search`; Partial ends at the
    // reachable point nearest to `to`.
    PathResult path(Vec2 from, Vec2 to, float search, std::vector<Vec2>& corners) const;
    // Number of polygons, for tests and benchmarks.
    int polygonCount() const;

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
};

// What a build made: a mesh (null when nothing is walkable) and warnings for the main thread.
struct BuildResult {
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::string> warnings;
    // The voxel side used (coarser than asked for over a very large area).
    float voxelSize = 0;
};

// Runs Recast and Detour over the shapes; safe on any thread.
BuildResult build(const BuildInput& input);

}  // namespace engine::nav
