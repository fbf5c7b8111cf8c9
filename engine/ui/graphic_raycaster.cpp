/*
 * Finds which graphics of a canvas lie under a screen point. raycast() refreshes the root canvas,
 * turns the point into a ray and walks the hierarchy with HitVisitor, which gathers the graphics
 * hit and their drawing depth; the results are then appended topmost first. To skip whole subtrees
 * it uses bounding boxes that SubtreeVisitor records along the same walk, rebuilt when the scene
 * change count moves. Both visitors must number objects alike, since the boxes are looked up by
 * walk position.
 */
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
    // Left unnormalized: its length is in both dot products and cancels in t.
    Vec3 normal = Quat::cross(m.c0, m.c1);
    float denom = Vec3::dot(normal, w.ray.direction);
    // The ray runs along the plane, or the rectangle is scaled down to no area.
    if (std::fabs(denom) < 1e-12f) return false;
    float t = Vec3::dot(normal, m.t - w.ray.origin) / denom;
    // A camera sees nothing behind it; an overlay's ray counts as a whole line, so a negative t
    // stands.
    if (w.camera && t < 0) return false;
    world = w.ray.getPoint(t);
    Vec3 l = m.inverse().point(world);
    local = {l.x, l.y};
    return true;
}

bool inside(Rect r, Vec2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

using Subtree = GraphicRaycaster::Subtree;

void grow(Subtree& s, Vec3 p) {
    if (!s.any) {
        s.min = s.max = p;
        s.any = true;
        return;
    }
    s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
}

// Gathers the subtree boxes along the same walk the hit test takes.
struct SubtreeVisitor {
    std::vector<Subtree>& out;
    std::vector<std::uint32_t> open;
    bool ownRect = false;

    bool enterCanvas(const Canvas&) { return false; }
    bool enter(const GameObject*, const Affine&, const RectTransform*) {
        // The entry goes in before those of the children, so the list is in walk order and
        // HitVisitor can count along.
        open.push_back(static_cast<std::uint32_t>(out.size()));
        out.push_back({});
        ownRect = false;
        return true;
    }
    void graphic(Graphic&, const Affine& world, const RectTransform* rt) {
        Subtree& s = out[open.back()];
        ++s.graphics;
        // Graphics on one object share its rectangle, so its corners are added just once.
        if (!rt || ownRect) return;
        ownRect = true;
        Rect r = rt->rect();
        for (Vec3 corner : {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMax(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0},
                            Vec3{r.xMax(), r.yMax(), 0}})
            grow(s, world.point(corner));
    }
    void leave(const GameObject*, const Affine&, const RectTransform*) {
        const std::uint32_t at = open.back();
        open.pop_back();
        Subtree& s = out[at];
        // Entries in this subtree, itself included. With the root at 0, A at 1, A's child at 2 and
        // B at 3, A leaves with 3 - 1 = 2, so skipping A leads from 1 to 3.
        s.objects = static_cast<std::uint32_t>(out.size()) - at;
        ownRect = true;  // a parent's graphics come before its children
        if (open.empty()) return;
        Subtree& parent = out[open.back()];
        parent.graphics += s.graphics;
        if (s.any) {
            grow(parent, s.min);
            grow(parent, s.max);
        }
    }
};

// Whether the walk's ray passes through the box, widened a little for rounding; an overlay's ray
// is a whole line, a camera's starts at the camera.
bool rayMeets(const Walk& w, const Subtree& s) {
    // [t0, t1] is the stretch of the ray that lies between the box's faces on the axes seen so
    // far; once it is empty, the ray misses.
    float t0 = w.camera ? 0.0f : -INFINITY, t1 = INFINITY;
    const float o[3] = {w.ray.origin.x, w.ray.origin.y, w.ray.origin.z};
    const float d[3] = {w.ray.direction.x, w.ray.direction.y, w.ray.direction.z};
    const float lo[3] = {s.min.x, s.min.y, s.min.z}, hi[3] = {s.max.x, s.max.y, s.max.z};
    for (int a = 0; a < 3; ++a) {
        // A box can be flat, with lo equal to hi on an axis, and the slack gives it thickness. At
        // coordinate 1000 it is 0.001 + 0.1 = 0.101.
        const float slack = 1e-3f + 1e-4f * std::max(std::fabs(lo[a]), std::fabs(hi[a]));
        const float l = lo[a] - slack, h = hi[a] + slack;
        // Parallel to these two faces: there is no crossing to divide for, so the origin itself
        // must lie between them.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < l || o[a] > h) return false;
            continue;
        }
        float ta = (l - o[a]) / d[a], tb = (h - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Hit tests along the shared UI walk; skips whole subtrees that a canvas group or a mask shuts
// off, or whose box the ray misses. Nested canvases are left to their own raycasters.
struct HitVisitor {
    Walk& w;
    const std::vector<Subtree>& subtrees;
    std::size_t next = 0;  // the walk's place in the subtree list
    bool blocked;
    std::vector<bool> blockedStack;
    Affine hitMatrix;
    const RectTransform* hitRect = nullptr;
    bool computed = false, hit = false;
    Vec3 worldHit;

    bool hitHere(const Affine& world, const RectTransform* rt) {
        // One plane test serves an object's masks and graphics; enter() and leave() clear the
        // stored result.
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
        const std::size_t at = next++;
        const Subtree* s = at < subtrees.size() ? &subtrees[at] : nullptr;
        auto skip = [&] {
            // `next` already stands at at + 1. The refused subtree's other entries must be passed
            // too, or later siblings would read the wrong boxes.
            if (s) next = at + s->objects;
            return false;
        };
        // Missed by the ray: its graphics still take their places in the drawing order.
        if (s && (!s->any || !rayMeets(w, *s))) {
            w.depth += s->graphics;
            return skip();
        }
        bool b = blocked;
        for (auto& c : go->components()) {
            if (!c->alive()) continue;
            // A group that ignores its parents replaces the inherited answer, even a block from
            // above the canvas; other groups can only add a block.
            if (auto* g = componentCast<CanvasGroup>(c.get()); g && g->enabled())
                b = g->ignoreParentGroups() ? !g->blocksRaycasts() : b || !g->blocksRaycasts();
            // An object without a rectangle fails this test too, so a mask on it shuts off the
            // subtree.
            if (auto* m = componentCast<Mask>(c.get()); m && m->enabled() && !hitHere(world, rt)) return skip();
        }
        if (b) return skip();
        // Pushed only on the path that returns true, to be matched by the pop in leave().
        blockedStack.push_back(blocked);
        blocked = b;
        return true;
    }
    void graphic(Graphic& g, const Affine& world, const RectTransform* rt) {
        // Taken before the tests, so graphics that can't be hit still count, in step with the
        // number added for a subtree the ray misses.
        int depth = w.depth++;
        if (!g.raycastTarget()) return;
        // The rectangle's normal against the view direction: zero or less means it is edge-on or
        // seen from behind.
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
    // Comes before refreshSubtrees() and the walk, since both read world positions that this may
    // change.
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
    refreshSubtrees();
    HitVisitor visitor{w, subtrees_, 0, blockedAbove, {}, {}, nullptr, false, false, {}};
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
    // Results already in `out` keep their places; only this canvas's hits are sorted, highest
    // depth first because later graphics lie on top.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

void GraphicRaycaster::refreshSubtrees() {
    // Equal counts mean no change was noted since the boxes were built, so raycasts at new points
    // alone reuse them.
    if (subtreesAt_ == SceneChanges::count()) return;
    subtrees_.clear();
    SubtreeVisitor visitor{subtrees_, {}};
    const Transform* parent = transform()->parent();
    ui::walk(gameObject(), parent ? parent->localToWorld() : Affine{}, visitor);
    subtreesAt_ = SceneChanges::count();
}

void GraphicRaycaster::onEnable() { EventSystem::current().registerRaycaster(this); }

void GraphicRaycaster::onDisable() { EventSystem::current().unregisterRaycaster(this); }

}  // namespace engine
