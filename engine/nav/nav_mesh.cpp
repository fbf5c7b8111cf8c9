/*
 * Builds a flat navigation mesh from 2D outlines and answers nearest-point and path queries on it.
 * The build fills walkable and then blocked shapes into a voxel grid, hands the walkable cells to
 * Recast as a floor one voxel thick, erodes it by the agent radius, and turns the resulting
 * polygons into a single Detour tile. A build that fails or finds nothing walkable returns a
 * warning and no mesh. Queries convert between game x, y and Recast x, z at their borders, and all
 * of them share one Detour query object and one filter.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace engine::nav {
namespace {

// Limits both the polygons in a path's corridor and the corners returned for it.
constexpr int kMaxPolys = 512;
// Height of a voxel; the floor is flat, so this only has to agree between the Recast and Detour
// settings.
constexpr float kCellHeight = 0.1f;
// Simplified contours may stray this many voxels from the voxel outline.
constexpr float kContourError = 1.0f;

// Recast objects come from its own allocator, so unique_ptr needs these deleters to return them
// through the matching free functions.
struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };

using Point3 = std::array<float, 3>;
// Recast's up axis is y, so game y becomes its z and the height is 0.
Point3 toRecast(Vec2 p) { return {p.x, 0.0f, p.y}; }

enum : unsigned char { Empty = 0, Walkable = 1, Blocked = 2 };

// The voxel grid the shapes are filled into: cell (ix, iz) covers game x from x0 + ix * cs and
// game y from y0 + iz * cs; a cell belongs to a shape when its centre does.
struct Grid {
    float x0 = 0, y0 = 0, cs = 0.1f;
    int w = 0, h = 0;
    std::vector<unsigned char> cells;

    // Scanline fill with the even-odd rule over all loops of the shape together, so a loop inside
    // another one cuts a hole whatever its winding.
    void fill(const Shape& shape, unsigned char value) {
        float lo = INFINITY, hi = -INFINITY;
        for (const auto& loop : shape.loops)
            for (Vec2 p : loop) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        // Picks the rows whose centres lie between lo and hi. With y0 = 0, cs = 0.1, lo = 0.22 and
        // hi = 0.48 the bounds are 2 and 5, so rows 2 to 4 with centres 0.25, 0.35 and 0.45.
        // Clamping drops what lies outside the grid.
        int rowFirst = std::max(0, static_cast<int>(std::ceil((lo - y0) / cs - 0.5f)));
        int rowEnd = std::min(h, static_cast<int>(std::ceil((hi - y0) / cs - 0.5f)));
        std::vector<float> xs;
        for (int iz = rowFirst; iz < rowEnd; ++iz) {
            float y = y0 + (static_cast<float>(iz) + 0.5f) * cs;
            xs.clear();
            for (const auto& loop : shape.loops)
                for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
                    Vec2 a = loop[i], b = loop[(i + 1) % n];
                    // One end must be at or below the row and the other above it. A vertex exactly
                    // on the row is then not counted twice where an outline passes through, each
                    // closed loop gives an even number of crossings, and horizontal edges drop out
                    // before the division by b.y - a.y.
                    if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as enter and leave: an outline from 0 to 10 with a hole
            // from 4 to 6 gives 0, 4, 6, 10 and fills 0 to 4 and 6 to 10.
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                int first = std::max(0, static_cast<int>(std::ceil((xs[k] - x0) / cs - 0.5f)));
                int end = std::min(w, static_cast<int>(std::ceil((xs[k + 1] - x0) / cs - 0.5f)));
                unsigned char* row = cells.data() + static_cast<std::size_t>(iz) * static_cast<std::size_t>(w);
                // A walkable fill skips blocked cells, while a blocked fill overwrites any cell.
                for (int ix = first; ix < end; ++ix)
                    if (value == Blocked || row[ix] != Blocked) row[ix] = value;
            }
        }
    }
};

// Detour's default filter accepts a polygon only when its flags are not zero, which is why build()
// sets them to 1.
const dtQueryFilter& filter() {
    static const dtQueryFilter f;
    return f;
}

}  // namespace

// Takes ownership of both pointers; the destructor frees them.
Mesh::Mesh(dtNavMesh* mesh, dtNavMeshQuery* query) : mesh_(mesh), query_(query) {}

Mesh::~Mesh() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool Mesh::nearest(Vec2 p, float maxDistance, Vec2& out) const {
    // The negated comparison also rejects a NaN distance. On every false return, out is left as it
    // was.
    if (!(maxDistance >= 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    Point3 centre = toRecast(p), extents{maxDistance, 1.0f, maxDistance}, hit{};
    dtPolyRef ref = 0;
    // Finding nothing is a success with a zero reference in Detour, so both have to be tested.
    if (dtStatusFailed(query_->findNearestPoly(centre.data(), extents.data(), &filter(), &ref, hit.data())) || !ref)
        return false;
    Vec2 found{hit[0], hit[2]};
    // Detour searches a box, but the limit is a circle: with maxDistance 2, a point 1.8 away on
    // both axes is about 2.55 away and is refused.
    if (Vec2::distance(found, p) > maxDistance) return false;
    out = found;
    return true;
}

PathResult Mesh::path(Vec2 from, Vec2 to, float search, std::vector<Vec2>& corners) const {
    corners.clear();
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y) || !(search >= 0))
        return PathResult::None;
    Point3 extents{search, 1.0f, search}, start{}, end{};
    Point3 a = toRecast(from), b = toRecast(to);
    dtPolyRef startRef = 0, endRef = 0;
    // Both ends are snapped to the mesh using the search box alone, without the circular limit
    // that nearest() adds.
    if (dtStatusFailed(query_->findNearestPoly(a.data(), extents.data(), &filter(), &startRef, start.data())) || !startRef)
        return PathResult::None;
    if (dtStatusFailed(query_->findNearestPoly(b.data(), extents.data(), &filter(), &endRef, end.data())) || !endRef)
        return PathResult::None;
    std::array<dtPolyRef, kMaxPolys> polys{};
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, start.data(), end.data(), &filter(), polys.data(), &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return PathResult::None;
    // The second test also catches a corridor cut off at kMaxPolys, whose last polygon is not the
    // target's.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        // Walk to the reachable point nearest to the target.
        Point3 closest{};
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], end.data(), closest.data(), nullptr)))
            end = closest;
    }
    std::array<float, kMaxPolys * 3> straight{};
    int corners3 = 0;
    // Pulls the corridor of polygons tight into corner points, three floats each; the first is the
    // snapped start and the last the end.
    if (dtStatusFailed(query_->findStraightPath(start.data(), end.data(), polys.data(), count, straight.data(), nullptr,
                                                nullptr, &corners3, kMaxPolys)) ||
        corners3 == 0)
        return PathResult::None;
    corners.reserve(static_cast<std::size_t>(corners3));
    for (int i = 0; i < corners3; ++i)
        corners.push_back({straight[static_cast<std::size_t>(i) * 3], straight[static_cast<std::size_t>(i) * 3 + 2]});
    return partial ? PathResult::Partial : PathResult::Complete;
}

int Mesh::polygonCount() const {
    const dtNavMesh* m = mesh_;
    // The const pointer picks Detour's public getTile; the overload for a non-const mesh is
    // private. Slot 0 holds the only tile.
    const dtMeshTile* tile = m->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

BuildResult build(const BuildInput& input) {
    BuildResult result;
    Grid grid;
    grid.cs = input.voxelSize > 0 && std::isfinite(input.voxelSize) ? input.voxelSize : 0.1f;
    float radius = input.agentRadius > 0 && std::isfinite(input.agentRadius) ? input.agentRadius : 0.0f;

    // Only walkable shapes set the bounds; parts of blocked shapes beyond them are clipped by the
    // fill.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Shape& s : input.shapes)
        if (s.walkable)
            for (const auto& loop : s.loops)
                for (Vec2 p : loop) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
    // With no points lo stays at +infinity and hi at -infinity, so this also covers walkable
    // shapes without any loops.
    if (!(lo.x <= hi.x)) {
        result.warnings.push_back("Navigation: no walkable shape, the mesh is empty");
        return result;
    }
    // Two voxels of margin, so the erosion also keeps agents off the outer edge.
    auto size = [&] {
        grid.x0 = lo.x - 2 * grid.cs;
        grid.y0 = lo.y - 2 * grid.cs;
        // Four extra cells make the margin on both sides: a width of 1 at cs = 0.25 gives 4 + 4 =
        // 8 cells.
        grid.w = static_cast<int>(std::ceil((hi.x - lo.x) / grid.cs)) + 4;
        grid.h = static_cast<int>(std::ceil((hi.y - lo.y) / grid.cs)) + 4;
    };
    // Computed in double before any cast to int, so a huge area is caught here and does not
    // overflow the grid size.
    double span = (static_cast<double>(hi.x) - lo.x) * (static_cast<double>(hi.y) - lo.y) / (static_cast<double>(grid.cs) * grid.cs);
    if (span > input.maxVoxels) {
        float requested = grid.cs;
        // The cell count falls with the square of the voxel size, hence the root: 4 million voxels
        // against a limit of 1 million gives a size 2.02 times larger and about 0.98 million
        // voxels. The extra 1% leaves some room for rounding.
        grid.cs = static_cast<float>(grid.cs * std::sqrt(span / input.maxVoxels) * 1.01);
        result.warnings.push_back(fmt::format("Navigation: the walkable area is over {:.0f} voxels of {}; voxels coarsened to {}",
                                              input.maxVoxels, requested, grid.cs));
    }
    // Must follow the coarsening, because the origin, width and height all depend on the final
    // voxel size.
    size();
    result.voxelSize = grid.cs;
    grid.cells.assign(static_cast<std::size_t>(grid.w) * static_cast<std::size_t>(grid.h), Empty);
    // Blocked shapes go last, so they cut the walkable ones whatever the order of the modifiers.
    for (const Shape& s : input.shapes)
        if (s.walkable) grid.fill(s, Walkable);
    for (const Shape& s : input.shapes)
        if (!s.walkable) grid.fill(s, Blocked);

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
    // The bottom is one voxel below zero, so a span from 0 to 1 has its top at height 0, the
    // height toRecast() gives to query points.
    const float bmin[3] = {grid.x0, -kCellHeight, grid.y0};
    const float bmax[3] = {grid.x0 + static_cast<float>(grid.w) * grid.cs, 2.0f, grid.y0 + static_cast<float>(grid.h) * grid.cs};
    if (!hf || !rcCreateHeightfield(&ctx, *hf, grid.w, grid.h, bmin, bmax, grid.cs, kCellHeight)) {
        result.warnings.push_back("Navigation: the height field could not be made");
        return result;
    }
    bool any = false;
    for (int iz = 0; iz < grid.h; ++iz)
        for (int ix = 0; ix < grid.w; ++ix)
            if (grid.cells[static_cast<std::size_t>(iz) * static_cast<std::size_t>(grid.w) + static_cast<std::size_t>(ix)] == Walkable) {
                // Only walkable cells get a span; empty and blocked ones stay gaps, which the
                // erosion treats as edges.
                rcAddSpan(&ctx, *hf, ix, iz, 0, 1, RC_WALKABLE_AREA, 1);
                any = true;
            }
    if (!any) {
        result.warnings.push_back("Navigation: nothing is walkable, the mesh is empty");
        return result;
    }
    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    // Agent height 2 and climb 1 are in voxels; the Detour parameters below repeat them in world
    // units.
    if (!chf || !rcBuildCompactHeightfield(&ctx, 2, 1, *hf, *chf)) {
        result.warnings.push_back("Navigation: the compact height field could not be made");
        return result;
    }
    // No longer needed once compacted; freeing it here lowers the memory peak of the steps that
    // follow.
    hf.reset();
    // A voxel is walkable when its centre is; its edge may reach 0.71 voxel into a prop, and the
    // contour may stray kContourError more: erode that much beyond the radius.
    int erosion = static_cast<int>(std::ceil(radius / grid.cs + 0.71f + kContourError));
    // With radius 0.5 and voxels of 0.1 the sum is 5 + 0.71 + 1 = 6.71, so 7 voxels. Without a
    // radius nothing is eroded, and the mesh may reach right up to the outline.
    if (radius <= 0) erosion = 0;
    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    // Watershed regions: the sweeping kinds leave props as holes in large regions, which the
    // polygon step then triangulates slowly.
    if (!rcErodeWalkableArea(&ctx, erosion, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, 4, 400) || !cset || !rcBuildContours(&ctx, *chf, kContourError, 0, *cset) ||
        !pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) {
        result.warnings.push_back("Navigation: Recast could not build the mesh");
        return result;
    }
    if (pmesh->npolys == 0) {
        result.warnings.push_back("Navigation: nothing is walkable once the agent radius is kept, the mesh is empty");
        return result;
    }
    // One area type for all polygons, so they cost the same to cross; the flag lets them pass
    // filter().
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = 0;
        pmesh->flags[i] = 1;
    }
    // Zeroed, so Detour sees no detail mesh and no off-mesh connections.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.walkableHeight = 2 * kCellHeight;
    params.walkableRadius = radius;
    params.walkableClimb = kCellHeight;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = pmesh->cs;
    params.ch = pmesh->ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        result.warnings.push_back("Navigation: Detour could not take the mesh (too many vertices?)");
        return result;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands data to the mesh only when init succeeds, so the failure branch
    // frees it here, and later branches must free just the mesh.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        result.warnings.push_back("Navigation: Detour could not start the mesh");
        return result;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // The search node limit; a path search that runs out of nodes returns its best route so far,
    // which path() reports as partial.
    if (!query || dtStatusFailed(query->init(mesh, 2048))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        result.warnings.push_back("Navigation: Detour could not start its queries");
        return result;
    }
    // From here on Mesh owns both objects and frees them when the last shared pointer goes.
    result.mesh = std::make_shared<const Mesh>(mesh, query);
    return result;
}

}  // namespace engine::nav
