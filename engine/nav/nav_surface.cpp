/*
 * Collects shapes from modifiers, has them built into a mesh directly or on a worker, and answers
 * queries from the mesh in use. At most one worker build runs at a time, and one more input may
 * wait behind it. A worker's result comes into use only through joinBuild; until then queries are
 * answered from the old mesh.
 */
#include "engine/nav/nav_surface.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_world.h"

namespace engine {

void NavSurface2D::awake() { nav::World::get().add(this); }

void NavSurface2D::onDestroy() {
    // The worker holds copies only; wait for it so no thread outlives the surface.
    if (worker_.valid()) worker_.wait();
    queued_.reset();
}

nav::BuildInput NavSurface2D::collect() const {
    nav::BuildInput input;
    input.agentRadius = agentRadius_;
    input.voxelSize = voxelSize_;
    std::vector<NavModifier*> modifiers = collect_ == CollectObjects::All ? findObjectsOfType<NavModifier>()
                                                                          : getComponentsInChildren<NavModifier>();
    for (NavModifier* m : modifiers) {
        if (!m->isActiveAndEnabled() || m->ignoreFromBuild()) continue;
        for (auto& shape : m->shapes()) input.shapes.push_back(std::move(shape));
    }
    return input;
}

void NavSurface2D::startWorker(nav::BuildInput input) {
    // The task owns its input and captures nothing of the surface, so the settings may change
    // while it runs.
    worker_ = std::async(std::launch::async, [in = std::move(input)] { return nav::build(in); });
}

void NavSurface2D::use(nav::BuildResult result) {
    for (const auto& w : result.warnings) Log::warning(fmt::format("{} (surface '{}')", w, name()));
    // The mesh is swapped before the agents are told, so one that asks for it gets the new mesh,
    // or null when nothing was walkable.
    mesh_ = std::move(result.mesh);
    nav::World::get().meshChanged(this);
}

void NavSurface2D::buildNavMesh() {
    // This build is the latest: a running one is dropped and a waiting one forgotten.
    if (worker_.valid()) worker_.get();
    queued_.reset();
    use(nav::build(collect()));
}

void NavSurface2D::buildNavMeshAsync() {
    nav::BuildInput input = collect();
    // Assigning replaces an input that was already waiting, so only the newest request is built
    // next.
    if (worker_.valid()) queued_ = std::move(input);
    else startWorker(std::move(input));
}

void NavSurface2D::joinBuild() {
    if (!worker_.valid()) return;
    // Blocks until the worker ends and leaves the future invalid, so startWorker can fill it
    // again.
    nav::BuildResult result = worker_.get();
    if (queued_) {
        startWorker(std::move(*queued_));
        queued_.reset();
    }
    use(std::move(result));
}

int NavSurface2D::polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }

bool NavSurface2D::samplePosition(Vec3 point, float maxDistance, Vec3& hit) const {
    Vec2 out;
    if (!mesh_ || !mesh_->nearest({point.x, point.y}, maxDistance, out)) return false;
    hit = {out.x, out.y, point.z};
    return true;
}

bool NavSurface2D::calculatePath(Vec3 from, Vec3 to, NavPath& path, float searchDistance) const {
    // Reset first, so a failed call leaves no corners of an earlier path.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    if (!mesh_) return false;
    std::vector<Vec2> corners;
    nav::PathResult r = mesh_->path({from.x, from.y}, {to.x, to.y}, searchDistance, corners);
    if (r == nav::PathResult::None) return false;
    for (Vec2 c : corners) path.corners.push_back({c.x, c.y, from.z});
    path.status = r == nav::PathResult::Complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return true;
}

}  // namespace engine
