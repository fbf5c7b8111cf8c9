/*
 * Holds the run's registered colliders and bodies, finds colliders near a box or segment through a
 * Box2D dynamic tree, and reports trigger enters and exits. Every query first calls sync(), which
 * refreshes the tree only if SceneChanges has counted something new. A fixed step integrates the
 * bodies, collects the trigger pairs that overlap now and compares them with contacts_ from the
 * step before. Handlers may switch colliders off while they run, so contacts_ is updated before
 * callbacks are made and searched again between them.
 */
#include "engine/physics2d/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/trigger_handler.h"

namespace engine {

namespace {

bool rectsTouch(const Rect& a, const Rect& b) {
    // Boxes that share only an edge count as touching, which leaves the decision to the exact
    // shape test.
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

// Parts of one object, or of one body, never trigger each other.
bool sameBody(const Collider2D* a, const Collider2D* b) {
    if (a->gameObject() == b->gameObject()) return true;
    const Rigidbody2D* ra = a->attachedRigidbody();
    // Two colliders without a body both yield null; the null test keeps them from passing as parts
    // of one body.
    return ra != nullptr && ra == b->attachedRigidbody();
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

b2AABB toAABB(const Rect& r) {
    b2AABB box;
    box.lowerBound.Set(r.xMin(), r.yMin());
    box.upperBound.Set(r.xMax(), r.yMax());
    return box;
}

// Collects the live colliders of the proxies a tree query reaches.
struct Collect {
    const b2DynamicTree& tree;
    std::vector<Collider2D*>& out;
    bool QueryCallback(int32 proxy) {
        auto* c = static_cast<Collider2D*>(tree.GetUserData(proxy));
        // A destroyed collider keeps its proxy until it is removed, so the tree can still return
        // it.
        if (c->alive()) out.push_back(c);
        // Returning false would end the tree query at the first proxy.
        return true;
    }
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        QueryCallback(proxy);
        // Returning the fraction unchanged keeps the segment at full length. A smaller value would
        // clip it and hide colliders further along, and 0 would stop the cast.
        return input.maxFraction;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // The system looks the world up at each step and so captures no pointer to this object.
    internal::hooks(Engine::current()).addSystem(Phase::FixedUpdate, [] { PhysicsWorld::current().step(); });
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().perRun<PhysicsWorld>(); }

void PhysicsWorld::add(Collider2D* c) {
    colliders_.emplace_back(c);
    place(c);
}

void PhysicsWorld::add(Rigidbody2D* b) { bodies_.emplace_back(b); }

// Puts a collider either in the tree or, when its box is not finite, in unplaced_, and records
// which in proxy_. It must be in neither when this is called, or it would be held twice.
void PhysicsWorld::place(Collider2D* c) {
    const Rect& box = c->worldBox();
    if (finite(box)) {
        c->proxy_ = tree_.CreateProxy(toAABB(box), c);
    } else {
        c->proxy_ = Collider2D::kUnplaced;
        unplaced_.push_back(c);
    }
}

void PhysicsWorld::remove(Collider2D* c) {
    // Also sweeps out handles whose collider no longer exists.
    std::erase_if(colliders_, [c](const Handle<Collider2D>& h) { return h.is(c) || !h; });
    if (c->proxy_ >= 0) tree_.DestroyProxy(c->proxy_);
    else if (c->proxy_ == Collider2D::kUnplaced) std::erase(unplaced_, c);
    // Resetting the proxy makes a second removal find nothing to undo.
    c->proxy_ = Collider2D::kNoProxy;
}

void PhysicsWorld::remove(Rigidbody2D* b) {
    std::erase_if(bodies_, [b](const Handle<Rigidbody2D>& h) { return h.is(b) || !h; });
}

std::vector<Collider2D*> PhysicsWorld::colliders() const {
    std::vector<Collider2D*> out;
    out.reserve(colliders_.size());
    for (const auto& h : colliders_)
        if (Collider2D* c = h.get()) out.push_back(c);
    return out;
}

void PhysicsWorld::sync() {
    // Repeated queries between changes stop here. This relies on changes being counted, as
    // Collider2D::shapeChanged() does through SceneChanges::note().
    if (syncedAt_ == SceneChanges::count()) return;
    bool first = true, firstBox = true;
    for (const auto& h : colliders_) {
        Collider2D* c = h.get();
        if (!c) continue;
        const Rect& box = c->worldBox();
        const float z = c->worldZ();
        // The z range covers every live collider, while bounds_ takes in finite boxes only, hence
        // the two separate first flags.
        if (first || z < zMin_) zMin_ = z;
        if (first || z > zMax_) zMax_ = z;
        first = false;
        if (finite(box)) {
            bounds_ = firstBox ? box
                               : Rect::minMax(std::min(bounds_.xMin(), box.xMin()), std::min(bounds_.yMin(), box.yMin()),
                                              std::max(bounds_.xMax(), box.xMax()), std::max(bounds_.yMax(), box.yMax()));
            firstBox = false;
        }
        const bool placed = c->proxy_ >= 0;
        // Equal flags mean that the collider is already where it belongs: in the tree with a
        // finite box, or in unplaced_ without one. Only a mismatch moves it across.
        if (finite(box) == placed) {
            // The zero displacement keeps the tree from stretching the box ahead in a predicted
            // direction.
            if (placed) tree_.MoveProxy(c->proxy_, toAABB(box), b2Vec2(0, 0));
            continue;
        }
        // Between the tree and the list of unplaced colliders.
        if (placed) tree_.DestroyProxy(c->proxy_);
        else std::erase(unplaced_, c);
        place(c);
    }
    if (first) zMin_ = zMax_ = 0;
    if (firstBox) bounds_ = {};
    syncedAt_ = SceneChanges::count();
}

// The returned list is overwritten by the next call to either overload. updateTriggers() gathers
// into its own buffer instead, so queries made elsewhere do not disturb it.
const std::vector<Collider2D*>& PhysicsWorld::candidates(const Rect& box) {
    gather(box, queried_);
    return queried_;
}

const std::vector<Collider2D*>& PhysicsWorld::candidates(Vec2 a, Vec2 b) {
    gather(a, b, queried_);
    return queried_;
}

void PhysicsWorld::gather(const Rect& box, std::vector<Collider2D*>& out) {
    sync();
    out.clear();
    Collect collect{tree_, out};
    tree_.Query(&collect, toAABB(box));
    // Colliders without a finite box cannot be searched by place, so they are candidates for every
    // query and the caller's own test decides.
    for (Collider2D* c : unplaced_)
        if (c->alive()) out.push_back(c);
}

void PhysicsWorld::gather(Vec2 a, Vec2 b, std::vector<Collider2D*>& out) {
    // The tree's ray cast asserts a segment with length, so one shorter than 1e-6 becomes a box
    // query.
    if ((b - a).sqrLength() < 1e-12f) {
        gather(Rect::minMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)), out);
        return;
    }
    sync();
    out.clear();
    Collect collect{tree_, out};
    b2RayCastInput input;
    input.p1.Set(a.x, a.y);
    input.p2.Set(b.x, b.y);
    input.maxFraction = 1;
    tree_.RayCast(&collect, input);
    for (Collider2D* c : unplaced_)
        if (c->alive()) out.push_back(c);
}

Vec2 PhysicsWorld::zRange() {
    sync();
    return {zMin_, zMax_};
}

float PhysicsWorld::reach(Vec2 o) {
    sync();
    // Takes the farther side on each axis, which gives the distance to the farthest corner. Bounds
    // from (-2, -3) to (4, 3) seen from the origin give 4 and 3, so 5, plus 1 as margin.
    float dx = std::max(std::fabs(bounds_.xMin() - o.x), std::fabs(bounds_.xMax() - o.x));
    float dy = std::max(std::fabs(bounds_.yMin() - o.y), std::fabs(bounds_.yMax() - o.y));
    return std::sqrt(dx * dx + dy * dy) + 1;
}

void PhysicsWorld::step() {
    float dt = internal::hooks(Engine::current()).timeState().fixedDelta;
    // Over a copy: moving a body may switch others on or off.
    bodyScratch_.assign(bodies_.begin(), bodies_.end());
    for (const auto& h : bodyScratch_)
        if (Rigidbody2D* b = h.get()) b->integrate(dt, gravity);
    updateTriggers();
}

void PhysicsWorld::updateTriggers() {
    // A destroyed collider is dead at once but leaves only at the end of its frame; end its pairs
    // now. Its memory stays until it has left, so the raw pointer is still good here.
    for (std::size_t i = 0; i < contacts_.size();) {
        Contact k = contacts_[i];
        if (k.a && k.b) { ++i; continue; }
        // The pair is copied and erased before its callbacks, so a handler that switches the
        // surviving side off cannot end it a second time. The index stays put because the next
        // pair has moved into this place.
        contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
        if (k.toldA && k.a) deliver(k.a.get(), k.b.raw(), false);
        if (k.toldB && k.b) deliver(k.b.get(), k.a.raw(), false);
    }

    // Pairs need a trigger on one side: ask the tree around each trigger only. A pair of two
    // triggers is taken from the side created first; the shapes are tested in creation order.
    sync();
    now_.clear();
    scratch_.clear();
    for (const auto& h : colliders_)
        if (Collider2D* c = h.get(); c && c->isTrigger()) scratch_.push_back(c);
    for (Collider2D* x : scratch_) {
        gather(x->worldBox(), found_);
        for (Collider2D* y : found_) {
            // With triggers 4 and 9, the search around 9 skips 4 and the search around 4 records
            // the pair, so it appears once.
            if (y == x || (y->isTrigger() && y->instanceId() < x->instanceId())) continue;
            // Lower id first gives a pair the same form whichever side found it, so it can be
            // matched with its entry from the step before.
            Collider2D* lo = x->instanceId() < y->instanceId() ? x : y;
            Collider2D* hi = lo == x ? y : x;
            // The tree stores boxes with a margin, so it also returns neighbours that do not
            // touch; the true boxes drop those before the costlier shape test.
            if (!rectsTouch(lo->worldBox(), hi->worldBox()) || sameBody(lo, hi)) continue;
            if (shape2d::overlaps(lo->worldShape(), hi->worldShape()))
                now_.push_back({lo, hi, lo->instanceId(), hi->instanceId()});
        }
    }
    std::sort(now_.begin(), now_.end());

    // Both lists are sorted: one merge finds what ended, what started and what goes on.
    ended_.clear();
    started_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < now_.size()) {
        // With old pairs P, Q and new pairs Q, R in that order, P is ended, Q is carried over and
        // R is started.
        if (j == now_.size() || (i < contacts_.size() && contacts_[i] < now_[j])) {
            ended_.push_back(contacts_[i++]);
        } else if (i == contacts_.size() || now_[j] < contacts_[i]) {
            started_.push_back(now_[j++]);
        } else {
            // The old entry replaces the new one so that its toldA and toldB marks survive.
            now_[j++] = contacts_[i++];
        }
    }
    // Swapped in before any callback, so find() and leave() work on the present pairs when a
    // handler changes the world.
    contacts_.swap(now_);

    for (const Contact& k : ended_) {
        // An exit goes only to a side that was told of the enter.
        if (k.toldA && k.a) deliver(k.a.get(), k.b.get(), false);
        if (k.toldB && k.b) deliver(k.b.get(), k.a.get(), false);
    }
    for (const Contact& k : started_) {
        // A callback before this one may have switched a side off, which ended the pair.
        if (Contact* live = find(k)) {
            // Marked before the call: if the handler switches a collider off, leave() sees the
            // mark and sends the matching exit.
            live->toldA = true;
            deliver(k.a.get(), k.b.get(), true);
        }
        // Searched again because the first callback may have erased entries, which would leave the
        // earlier pointer stale or on another pair.
        if (Contact* live = find(k)) {
            live->toldB = true;
            deliver(k.b.get(), k.a.get(), true);
        }
    }
}

PhysicsWorld::Contact* PhysicsWorld::find(const Contact& k) {
    // Needs contacts_ sorted. The merge produces it in order, and the erasures elsewhere keep that
    // order.
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k);
    return it == contacts_.end() || !(*it == k) || !it->a || !it->b ? nullptr : &*it;
}

void PhysicsWorld::leave(Collider2D* c) {
    // Pairs are moved to a local list and erased before any delivery, since a handler may switch
    // off another collider and enter this method again while contacts_ must be in a consistent
    // state.
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& k) {
        bool hit = k.a.is(c) || k.b.is(c);
        if (hit) ended.push_back(k);
        return hit;
    });
    for (const Contact& k : ended) {
        bool cIsA = k.a.is(c);
        Collider2D* other = cIsA ? k.b.get() : k.a.get();
        if (other && (cIsA ? k.toldB : k.toldA)) deliver(other, c, false);
        // The leaving collider hears of the exit only while it is alive, whereas the other side is
        // told either way.
        if (other && c->alive() && (cIsA ? k.toldA : k.toldB)) deliver(c, other, false);
    }
}

void PhysicsWorld::deliver(Collider2D* to, Collider2D* other, bool enter) {
    GameObject* go = to->gameObject();
    if (!go->activeInHierarchy()) return;
    for (Component* comp : go->getComponents<Component>()) {
        auto* h = componentCast<TriggerHandler2D>(comp);
        // Tested at each handler's turn, because one called earlier may have disabled a later one.
        if (!h || !comp->isActiveAndEnabled()) continue;
        Engine::guarded(comp, enter ? "onTriggerEnter2D" : "onTriggerExit2D", [&] {
            if (enter) h->onTriggerEnter2D(other);
            else h->onTriggerExit2D(other);
        });
    }
}

}  // namespace engine
