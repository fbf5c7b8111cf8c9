#pragma once
// A room floor with props on a navigation surface, stepped frame by frame.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_modifier.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics2d/collider2d.h"
#include "support/engine_fixture.h"

namespace nav_testing {

using namespace engine;

// Distance from a point to an axis-aligned box given by centre and size (0 inside).
inline float distanceToBox(Vec2 p, Vec2 centre, Vec2 size) {
    float dx = std::max(0.0f, std::fabs(p.x - centre.x) - size.x / 2);
    float dy = std::max(0.0f, std::fabs(p.y - centre.y) - size.y / 2);
    return std::sqrt(dx * dx + dy * dy);
}

class NavTest : public testing_support::EngineTest {
protected:
    static constexpr float kRadius = 0.5f;

    // A box-shaped modifier: walkable floor (area 0) or a prop (area 1).
    GameObject* box(const char* name, Vec2 centre, Vec2 size, int area) {
        auto* go = GameObject::create(name);
        go->transform()->setPosition({centre.x, centre.y, 0});
        go->addComponent<BoxCollider2D>()->setSize(size);
        go->addComponent<NavModifier>()->setArea(area);
        return go;
    }
    // The 16 x 12 floor round the origin and its surface.
    NavSurface2D* room() {
        box("Floor", {0, 0}, {16, 12}, 0);
        surface_ = GameObject::create("Surface")->addComponent<NavSurface2D>();
        surface_->setAgentRadius(kRadius);
        return surface_;
    }
    NavAgent* agent(Vec2 at, float z = 0) {
        auto* go = GameObject::create("Walker");
        go->transform()->setPosition({at.x, at.y, z});
        auto* a = go->addComponent<NavAgent>();
        a->setUpdateRotation(false);
        a->setUpdateUpAxis(false);
        return a;
    }
    // Points every 0.05 units along the corners.
    static std::vector<Vec2> samples(const std::vector<Vec3>& corners) {
        std::vector<Vec2> out;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            Vec2 a{corners[i - 1].x, corners[i - 1].y}, b{corners[i].x, corners[i].y};
            int n = std::max(1, static_cast<int>(Vec2::distance(a, b) / 0.05f));
            for (int k = 0; k <= n; ++k) out.push_back(Vec2::lerp(a, b, static_cast<float>(k) / static_cast<float>(n)));
        }
        return out;
    }
    // Steps until the agent stops walking (or the frame budget ends).
    int walk(NavAgent* a, int maxFrames = 1200) {
        for (int f = 0; f < maxFrames; ++f) {
            step();
            if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance() && a->velocity() == Vec3{}) return f;
        }
        return -1;
    }

    NavSurface2D* surface_ = nullptr;
};

}  // namespace nav_testing
