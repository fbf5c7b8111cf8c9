#include "engine/physics2d/physics_world.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/trigger_handler.h"

namespace engine {

namespace {

bool rectsTouch(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

// Parts of one object, or of one body, never trigger each other.
bool sameBody(const Collider2D* a, const Collider2D* b) {
    if (a->gameObject() == b->gameObject()) return true;
    const Rigidbody2D* ra = a->attachedRigidbody();
    return ra != nullptr && ra == b->attachedRigidbody();
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    internal::hooks(Engine::current()).addSystem(Phase::FixedUpdate, [] { PhysicsWorld::current().step(); });
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().perRun<PhysicsWorld>(); }

void PhysicsWorld::add(Collider2D* c) { colliders_.emplace_back(c); }
void PhysicsWorld::add(Rigidbody2D* b) { bodies_.emplace_back(b); }

void PhysicsWorld::remove(Collider2D* c) {
    std::erase_if(colliders_, [c](const Handle<Collider2D>& h) { return h.is(c) || !h; });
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

void PhysicsWorld::step() {
    float dt = internal::hooks(Engine::current()).timeState().fixedDelta;
    auto bodies = bodies_;
    for (const auto& h : bodies)
        if (Rigidbody2D* b = h.get()) b->integrate(dt, gravity);
    updateTriggers();
}

void PhysicsWorld::updateTriggers() {
    // A destroyed collider is dead at once but leaves only at the end of its frame; end its pairs
    // now. Its memory stays until it has left, so the raw pointer is still good here.
    for (std::size_t i = 0; i < contacts_.size();) {
        Contact k = contacts_[i];
        if (k.a && k.b) { ++i; continue; }
        contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
        if (k.toldA && k.a) deliver(k.a.get(), k.b.raw(), false);
        if (k.toldB && k.b) deliver(k.b.get(), k.a.raw(), false);
    }

    std::vector<Collider2D*> all = colliders();
    std::sort(all.begin(), all.end(), [](const Collider2D* x, const Collider2D* y) { return x->instanceId() < y->instanceId(); });
    std::vector<Contact> now;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider2D* x = all[i];
            Collider2D* y = all[j];
            if (!x->isTrigger() && !y->isTrigger()) continue;
            if (!rectsTouch(x->worldBox(), y->worldBox()) || sameBody(x, y)) continue;
            if (shape2d::overlaps(x->worldShape(), y->worldShape())) now.push_back({x, y, x->instanceId(), y->instanceId()});
        }

    std::vector<Contact> ended, started;
    for (const Contact& k : contacts_)
        if (std::find(now.begin(), now.end(), k) == now.end()) ended.push_back(k);
    for (Contact& k : now) {
        auto old = std::find(contacts_.begin(), contacts_.end(), k);
        if (old == contacts_.end()) started.push_back(k);
        else k = *old;
    }
    contacts_ = now;

    for (const Contact& k : ended) {
        if (k.toldA && k.a) deliver(k.a.get(), k.b.get(), false);
        if (k.toldB && k.b) deliver(k.b.get(), k.a.get(), false);
    }
    for (const Contact& k : started) {
        // A callback before this one may have switched a side off, which ended the pair.
        if (Contact* live = find(k)) {
            live->toldA = true;
            deliver(k.a.get(), k.b.get(), true);
        }
        if (Contact* live = find(k)) {
            live->toldB = true;
            deliver(k.b.get(), k.a.get(), true);
        }
    }
}

PhysicsWorld::Contact* PhysicsWorld::find(const Contact& k) {
    auto it = std::find(contacts_.begin(), contacts_.end(), k);
    return it == contacts_.end() || !it->a || !it->b ? nullptr : &*it;
}

void PhysicsWorld::leave(Collider2D* c) {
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
        if (other && c->alive() && (cIsA ? k.toldA : k.toldB)) deliver(c, other, false);
    }
}

void PhysicsWorld::deliver(Collider2D* to, Collider2D* other, bool enter) {
    GameObject* go = to->gameObject();
    if (!go->activeInHierarchy()) return;
    for (TriggerHandler2D* h : go->getComponents<TriggerHandler2D>()) {
        auto* comp = dynamic_cast<Component*>(h);
        if (!comp || !comp->isActiveAndEnabled()) continue;
        Engine::guarded(comp, enter ? "onTriggerEnter2D" : "onTriggerExit2D", [&] {
            if (enter) h->onTriggerEnter2D(other);
            else h->onTriggerExit2D(other);
        });
    }
}

}  // namespace engine
