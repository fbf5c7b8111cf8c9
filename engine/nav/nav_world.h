#pragma once
// The run's surfaces and agents, and the two frame steps of navigation: joining builds at the
// frame start and moving agents after the update step.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class NavSurface2D;
class NavAgent;
}

namespace engine::nav {

class World {
public:
    World();
    // The run's navigation state (made, with its frame steps, on first use).
    static World& get();

    void add(NavSurface2D* surface);
    void add(NavAgent* agent);
    // The surface whose mesh has the point nearest to p within maxDistance, and that point.
    NavSurface2D* nearest(Vec2 p, float maxDistance, Vec2& out) const;
    // Tells the agents that a surface has a new mesh.
    void meshChanged(NavSurface2D* surface);

private:
    void frameStart();
    void step();
    std::vector<Handle<NavSurface2D>> surfaces_;
    std::vector<Handle<NavAgent>> agents_;
};

}  // namespace engine::nav
