#pragma once
// The run's 2D physics: the enabled colliders and bodies, the touching trigger pairs, and the
// fixed step that moves bodies and reports triggers. Internal to the physics module.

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
    };

    void step();
    void updateTriggers();
    static void deliver(Collider2D* to, Collider2D* other, bool enter);

    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    Contact* find(const Contact& k);

    std::vector<Contact> contacts_;  // sorted by (idA, idB)
};

}  // namespace engine
