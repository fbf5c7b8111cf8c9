#pragma once
// The run's 2D physics: the enabled colliders and bodies, the touching trigger pairs, and the
// fixed step that moves bodies and reports triggers. Internal to the physics module.
//
// Colliders sit in a dynamic AABB tree (Box2D's), keyed by their world boxes. The boxes are brought
// up to date only after the scene has changed (see SceneChanges), so a query in a still frame
// visits the tree alone. Every answer is the one a pass over all colliders would give, in the
// same order: the tree only narrows down whom to ask.

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    static PhysicsWorld& current();

    void add(Collider2D* c);
    void remove(Collider2D* c);
    void add(Rigidbody2D* b);
    void remove(Rigidbody2D* b);
    // Live colliders in registration order.
    std::vector<Collider2D*> colliders() const;

    // Live colliders whose world box may meet the box (a superset: callers test the shapes), in no
    // fixed order. The list is the world's own and holds until the next call.
    const std::vector<Collider2D*>& candidates(const Rect& box);
    // The same along the segment from a to b.
    const std::vector<Collider2D*>& candidates(Vec2 a, Vec2 b);
    // Lowest and highest world z of the registered colliders (0, 0 when there are none).
    Vec2 zRange();
    // How far a ray from the origin may go and still meet a collider.
    float reach(Vec2 origin);

    Vec2 gravity{0, -9.81f};

    // A collider going away: its pairs end now and both sides hear it where they can.
    void leave(Collider2D* c);

private:
    struct Contact {
        Handle<Collider2D> a, b;  // a was created first
        std::uint64_t idA = 0, idB = 0;
        // Which sides have heard the enter, so nobody hears an exit without one.
        bool toldA = false, toldB = false;
        bool operator==(const Contact& o) const { return idA == o.idA && idB == o.idB; }
        bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };

    void step();
    void updateTriggers();
    // Brings every proxy's box up to date when the scene has changed since the last time.
    void sync();
    void place(Collider2D* c);
    void gather(const Rect& box, std::vector<Collider2D*>& out);
    void gather(Vec2 a, Vec2 b, std::vector<Collider2D*>& out);
    static void deliver(Collider2D* to, Collider2D* other, bool enter);
    Contact* find(const Contact& k);

    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::vector<Contact> contacts_;  // sorted by (idA, idB)

    b2DynamicTree tree_;
    // Colliders whose box is not finite stay out of the tree; every query asks them too.
    std::vector<Collider2D*> unplaced_;
    std::uint64_t syncedAt_ = 0;
    float zMin_ = 0, zMax_ = 0;
    Rect bounds_;  // around every finite box

    // Scratch lists kept between steps so that a step allocates only when the scene grows.
    std::vector<Collider2D*> scratch_, found_, queried_;
    std::vector<Contact> now_, ended_, started_;
    std::vector<Handle<Rigidbody2D>> bodyScratch_;
};

}  // namespace engine
