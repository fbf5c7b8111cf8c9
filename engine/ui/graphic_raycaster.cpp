#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {
// Overlay hits rank above camera and world hits of the same sorting order.
constexpr int kOverlayDepth = 1 << 24;

struct Walk {
    Ray ray;
    Vec2 point;
    const Camera* camera = nullptr;
    bool ignoreReversed = true;
    Vec3 cameraForward{0, 0, 1};
    int depth = 0;
    std::vector<std::pair<int, Graphic*>> hits;
    std::vector<Vec3> points;
};

// Where the walk's ray meets the plane of a rectangle with this world matrix, in its local space.
bool localHit(const Walk& w, const Affine& m, Vec3& world, Vec2& local) {
    Vec3 normal = Quat::cross(m.c0, m.c1);
    float denom = Vec3::dot(normal, w.ray.direction);
    if (std::fabs(denom) < 1e-12f) return false;
    float t = Vec3::dot(normal, m.t - w.ray.origin) / denom;
    if (w.camera && t < 0) return false;
    world = w.ray.getPoint(t);
    Vec3 l = m.inverse().point(world);
    local = {l.x, l.y};
    return true;
}

bool inside(Rect r, Vec2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

// Hit tests along the shared UI walk; skips whole subtrees that a canvas group or a mask shuts
// off. Nested canvases are left to their own raycasters.
struct HitVisitor {
    Walk& w;
    bool blocked;
    std::vector<bool> blockedStack;
    Affine hitMatrix;
    const RectTransform* hitRect = nullptr;
    bool computed = false, hit = false;
    Vec3 worldHit;

    bool hitHere(const Affine& world, const RectTransform* rt) {
        if (!computed || hitRect != rt) {
            Vec2 local;
            computed = true;
            hitRect = rt;
            hit = rt && localHit(w, world, worldHit, local) && inside(rt->rect(), local);
        }
        return hit;
    }
    bool enterCanvas(const Canvas&) { return false; }
    bool enter(const GameObject* go, const Affine& world, const RectTransform* rt) {
        computed = false;
        bool b = blocked;
        for (auto& c : go->components()) {
            if (!c->alive()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled())
                b = g->ignoreParentGroups() ? !g->blocksRaycasts() : b || !g->blocksRaycasts();
            if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->enabled() && !hitHere(world, rt)) return false;
        }
        if (b) return false;
        blockedStack.push_back(blocked);
        blocked = b;
        return true;
    }
    void graphic(Graphic& g, const Affine& world, const RectTransform* rt) {
        int depth = w.depth++;
        if (!g.raycastTarget()) return;
        if (w.ignoreReversed && w.camera && Vec3::dot(Quat::cross(world.c0, world.c1), w.cameraForward) <= 0) return;
        if (hitHere(world, rt)) {
            w.hits.emplace_back(depth, &g);
            w.points.push_back(worldHit);
        }
    }
    void leave(const GameObject*, const Affine&, const RectTransform*) {
        blocked = blockedStack.back();
        blockedStack.pop_back();
        computed = false;
    }
};
}  // namespace

void GraphicRaycaster::raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) {
    Canvas* canvas = getComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    canvas->rootCanvas()->refresh();
    const Camera* cam = canvas->eventCamera();
    bool overlay = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    // A world canvas seen through no camera cannot be hit.
    if (!overlay && !cam) return;
    Walk w;
    w.ray = RectTransformUtility::screenPointToRay(cam, screenPosition);
    w.point = screenPosition;
    w.camera = cam;
    w.ignoreReversed = ignoreReversed_;
    if (cam) w.cameraForward = cam->transform()->forward();
    const Transform* parent = transform()->parent();
    // A nested canvas still obeys the canvas groups above it.
    const bool blockedAbove = parent && !CanvasGroup::allowsRaycasts(parent->gameObject());
    HitVisitor visitor{w, blockedAbove, {}, {}, nullptr, false, false, {}};
    ui::walk(gameObject(), parent ? parent->localToWorld() : Affine{}, visitor);
    int layer = SortingLayer::layerValue(canvas->sortingLayerID());
    int order = canvas->sortingOrder();
    std::size_t first = out.size();
    for (std::size_t i = 0; i < w.hits.size(); ++i) {
        auto [depth, g] = w.hits[i];
        RaycastResult r;
        r.object = g->gameObject();
        r.camera = const_cast<Camera*>(cam);
        r.worldPosition = w.points[i];
        r.distance = overlay ? 0 : Vec3::dot(w.points[i] - w.ray.origin, w.ray.direction);
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.depth = depth + (overlay ? kOverlayDepth : 0);
        r.raycasterPriority = priority();
        out.push_back(r);
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

void GraphicRaycaster::onEnable() { EventSystem::current().registerRaycaster(this); }

void GraphicRaycaster::onDisable() { EventSystem::current().unregisterRaycaster(this); }

}  // namespace engine
