/*
 * Keeps handles to the run's surfaces and agents and drives them from two frame hooks: builds are
 * joined in EarlyUpdate and agents are stepped in Update, so a new mesh is in place before agents
 * move on it. Handles of objects that are gone test as null and are skipped or pruned.
 */
#include "engine/nav/nav_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"

namespace engine::nav {
namespace {

template <class T>
void prune(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}

}  // namespace

World::World() {
    Engine& e = Engine::current();
    internal::hooks(e).addSystem(Phase::EarlyUpdate, [this] { frameStart(); });
    internal::hooks(e).addSystem(Phase::Update, [this] { step(); });
}

World& World::get() { return Engine::current().perRun<World>(); }

void World::add(NavSurface2D* surface) { surfaces_.emplace_back(surface); }
void World::add(NavAgent* agent) {
    // An agent listed twice would be stepped twice a frame.
    for (const auto& a : agents_)
        if (a.get() == agent) return;
    agents_.emplace_back(agent);
}

NavSurface2D* World::nearest(Vec2 p, float maxDistance, Vec2& out) const {
    NavSurface2D* best = nullptr;
    float bestDistance = 0;
    for (const auto& h : surfaces_) {
        NavSurface2D* s = h.get();
        Vec2 hit;
        if (!s || !s->mesh() || !s->mesh()->nearest(p, maxDistance, hit)) continue;
        float d = Vec2::distance(hit, p);
        // The strict comparison keeps the surface added first on a tie; out is written only when a
        // hit wins, so it is untouched when none is found.
        if (!best || d < bestDistance) best = s, bestDistance = d, out = hit;
    }
    return best;
}

void World::meshChanged(NavSurface2D* surface) {
    prune(agents_);
    // A copy: re-attaching never adds agents, but keep the walk safe anyway.
    auto agents = agents_;
    for (const auto& a : agents)
        if (NavAgent* agent = a.get()) agent->onMeshChanged(surface);
}

void World::frameStart() {
    prune(surfaces_);
    // The walk uses a copy because an add during it could reallocate the list.
    auto surfaces = surfaces_;
    for (const auto& s : surfaces)
        if (NavSurface2D* surface = s.get()) surface->joinBuild();
}

void World::step() {
    prune(agents_);
    const float dt = Time::deltaTime();
    auto agents = agents_;
    for (const auto& a : agents)
        if (NavAgent* agent = a.get(); agent && agent->isActiveAndEnabled()) agent->navStep(dt);
}

}  // namespace engine::nav
