// The physics world narrows triggers and queries down with a tree of boxes. Over a random, moving
// scene its answers must be exactly those of a plain pass over every collider, in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/trigger_handler.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// Writes a line such as "o5 +o7" when a trigger contact begins and "o5 -o7" when it ends. Objects
// from build() carry one, so a pair of them gives two lines, one from each side. An object with
// two colliders can write the same line twice, once for each touching pair.
class Recorder : public Component, public TriggerHandler2D {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void onTriggerEnter2D(Collider2D* other) override { log_->push_back(name() + " +" + other->name()); }
    void onTriggerExit2D(Collider2D* other) override { log_->push_back(name() + " -" + other->name()); }

private:
    // Belongs to the fixture, which has to keep it alive as long as the engine can still call this
    // component.
    std::vector<std::string>* log_;
};

// The plain pass: every registered collider, in creation order, every pair, every query.
struct BruteForce {
    // Equality compares the pointers in order, so it works only because pairs() puts the collider
    // with the lower instance id first.
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool operator==(const Pair&) const = default;
    };

    static std::vector<Collider2D*> all() {
        std::vector<Collider2D*> out;
        for (Collider2D* c : findObjectsOfType<Collider2D>())
            if (c->isActiveAndEnabled()) out.push_back(c);
        // Fixes the order by instance id, so the results do not depend on the order in which the
        // search returns colliders.
        std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->instanceId() < y->instanceId(); });
        return out;
    }
    // Edges count as touching: boxes that share only a border go on to the exact shape test.
    static bool touch(const Rect& a, const Rect& b) {
        return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
    }
    // Colliders on one object, or attached to one rigidbody, do not trigger each other. Two
    // colliders without a body are not the same body, hence the null check.
    static bool sameBody(const Collider2D* a, const Collider2D* b) {
        if (a->gameObject() == b->gameObject()) return true;
        const Rigidbody2D* ra = a->attachedRigidbody();
        return ra != nullptr && ra == b->attachedRigidbody();
    }
    // Starting j after i visits each pair once and in a fixed order. The cost grows with the
    // square of the count: 330 colliders give 54285 pairs, which the box test thins out before the
    // exact shapes are compared.
    static std::vector<Pair> pairs() {
        std::vector<Pair> out;
        auto list = all();
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                Collider2D* x = list[i];
                Collider2D* y = list[j];
                // At least one of the two has to be a trigger.
                if (!x->isTrigger() && !y->isTrigger()) continue;
                if (!touch(x->worldBox(), y->worldBox()) || sameBody(x, y)) continue;
                if (shape2d::overlaps(x->worldShape(), y->worldShape())) out.push_back({x, y});
            }
        return out;
    }
    // The lines the recorders write when the touching pairs go from `before` to `after`.
    static std::vector<std::string> events(const std::vector<Pair>& before, const std::vector<Pair>& after) {
        // Ended contacts come before new ones, and within a pair the lower id speaks first. Going
        // from the pair A, B to the pair A, C gives "A -B", "B -A", "A +C", "C +A". The order is
        // part of what is compared with the log.
        std::vector<std::string> out;
        for (const Pair& p : before)
            if (std::find(after.begin(), after.end(), p) == after.end()) {
                out.push_back(p.a->name() + " -" + p.b->name());
                out.push_back(p.b->name() + " -" + p.a->name());
            }
        for (const Pair& p : after)
            if (std::find(before.begin(), before.end(), p) == before.end()) {
                out.push_back(p.a->name() + " +" + p.b->name());
                out.push_back(p.b->name() + " +" + p.a->name());
            }
        return out;
    }

    static bool inMask(const Collider2D* c, int mask) {
        int layer = c->layer();
        // Layers outside 0 to 31 match no mask, which also keeps the shift within range. A mask of
        // 5 has bits 0 and 2 set, so it lets layers 0 and 2 through.
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }
    // The lower z comes first, and at equal z the older collider, so the order has no ties left
    // open.
    static bool zFirst(const Collider2D* a, const Collider2D* b) {
        return a->worldZ() != b->worldZ() ? a->worldZ() < b->worldZ() : a->instanceId() < b->instanceId();
    }
    static std::vector<Collider2D*> overlapPointAll(Vec2 p, int mask) {
        std::vector<Collider2D*> out;
        for (Collider2D* c : all())
            if (inMask(c, mask) && c->overlapPoint(p)) out.push_back(c);
        std::sort(out.begin(), out.end(), zFirst);
        return out;
    }
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, int mask) {
        std::vector<RaycastHit2D> hits;
        Vec2 dir = direction.normalized();
        for (Collider2D* c : all()) {
            if (!inMask(c, mask)) continue;
            // A ray that starts inside a shape hits it at distance 0, with the normal pointing
            // back along the ray. This is decided before the direction is looked at, so it works
            // for a zero direction too.
            if (c->overlapPoint(origin)) {
                hits.push_back({c, origin, -dir, 0, 0});
                continue;
            }
            // Without a direction, only shapes holding the origin can be hit.
            if (dir.sqrLength() == 0) continue;
            if (auto h = shape2d::raycast(c->worldShape(), origin, dir, distance))
                hits.push_back({c, h->point, h->normal, h->distance, 0});
        }
        // Shapes holding the origin tie at distance 0, so depth and then age decide between them.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            if (a.collider->worldZ() != b.collider->worldZ()) return a.collider->worldZ() < b.collider->worldZ();
            return a.collider->instanceId() < b.collider->instanceId();
        });
        return hits;
    }
    static std::vector<RaycastHit2D> rayIntersectionAll(const Ray& ray, float distance, int mask) {
        std::vector<RaycastHit2D> hits;
        // With a unit direction, t below is a length along the ray and can be compared with the
        // distance.
        Vec3 dir = ray.direction.normalized();
        for (Collider2D* c : all()) {
            if (!inMask(c, mask)) continue;
            float z = c->worldZ();
            float t;
            // A ray running parallel to the colliders' planes meets one only if it already lies in
            // it, and is then tested at its origin. Dividing by so small a z would give a useless
            // t.
            if (std::fabs(dir.z) < 1e-7f) {
                if (std::fabs(ray.origin.z - z) > 1e-5f) continue;
                t = 0;
            } else {
                // Each collider is flat at its own z. From z -10 straight up, one at z 3 is met at
                // t = 13; a slanted ray travels further to the same plane. A negative t lies
                // behind the origin.
                t = (z - ray.origin.z) / dir.z;
            }
            if (t < 0 || t > distance) continue;
            Vec3 p = ray.origin + dir * t;
            if (c->overlapPoint({p.x, p.y})) hits.push_back({c, {p.x, p.y}, {}, t, 0});
        }
        std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.collider->instanceId() < b.collider->instanceId();
        });
        return hits;
    }
};

std::vector<Collider2D*> collidersOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<Collider2D*> out;
    for (const auto& h : hits) out.push_back(h.collider);
    return out;
}
std::vector<float> distancesOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<float> out;
    for (const auto& h : hits) out.push_back(h.distance);
    return out;
}

class BroadPhaseTest : public EngineTest {
protected:
    // The engine lives in the base class, which is destroyed after this class's members. Ending it
    // here keeps the log alive for anything the recorders write while their objects go away.
    ~BroadPhaseTest() override { engine_.reset(); }

    // Draws come from one generator, so adding, removing or reordering a draw changes the rest of
    // the scene. The braces round paired draws matter as well: they fix left-to-right evaluation,
    // which plain function arguments do not.
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    bool chance(float p) { return uniform(0, 1) < p; }

    // A collider of a random kind and size on the object.
    void addShape(GameObject* go) {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: go->addComponent<BoxCollider2D>()->setSize({uniform(0.2f, 3), uniform(0.2f, 3)}); break;
            case 1: go->addComponent<CircleCollider2D>()->setRadius(uniform(0.1f, 1.5f)); break;
            case 2: {
                auto* capsule = go->addComponent<CapsuleCollider2D>();
                capsule->setSize({uniform(0.2f, 1), uniform(0.5f, 3)});
                capsule->setDirection(chance(0.5f) ? CapsuleDirection2D::Vertical : CapsuleDirection2D::Horizontal);
                break;
            }
            default: {
                auto* polygon = go->addComponent<PolygonCollider2D>();
                float r = uniform(0.3f, 1.5f);
                // The last corner makes the dent: at y 0 the straight edge from the top to the
                // first corner would pass x -0.5r, and this point lies further in, at -0.2r.
                polygon->setPoints({{-r, -r}, {r, -r * 0.5f}, {0, r}, {-r * 0.2f, 0}});  // concave
                break;
            }
        }
        auto& list = go->components();
        // The component just added is the last in the list, so a second call for the same object
        // sets up the new collider and leaves the first alone.
        auto* collider = componentCast<Collider2D>(list.back().get());
        collider->setOffset({uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)});
        collider->setIsTrigger(chance(0.25f));
    }

    // Objects spread over a 40 x 40 field at four depths; some carry two colliders, some hang
    // under a moving parent, some ride a kinematic body.
    void build(int count) {
        for (int p = 0; p < 6; ++p) {
            auto* parent = GameObject::create("parent" + std::to_string(p));
            parent->transform()->setPosition({uniform(-20, 20), uniform(-20, 20), 0});
            parents.push_back(parent->transform());
        }
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::create("o" + std::to_string(i));
            // The local position set next is then relative to the parent, so such an object can
            // land as far as 40 from the middle on either axis.
            if (chance(0.2f)) go->transform()->setParent(parents[static_cast<std::size_t>(i) % parents.size()], false);
            go->transform()->setLocalPosition({uniform(-20, 20), uniform(-20, 20), static_cast<float>(i % 4)});
            go->transform()->setLocalEulerAngles({0, 0, uniform(0, 360)});
            go->transform()->setLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
            // The masks in checkQueries() are made for these three layers, 0 to 2.
            go->setLayer(i % 3);
            go->addComponent<Recorder>(&log);
            addShape(go);
            // A second collider on the same object tests that the two do not trigger each other.
            if (chance(0.1f)) addShape(go);
            if (chance(0.1f)) {
                auto* body = go->addComponent<Rigidbody2D>();
                body->setBodyType(RigidbodyType2D::Kinematic);
                // Up to 30 units a second on an axis is 0.6 in a step of 0.02, so bodies carry
                // their colliders along without stir() touching them.
                body->setVelocity({uniform(-30, 30), uniform(-30, 30)});
            }
            objects.push_back(go);
        }
    }

    // Moves, turns and lifts some objects and parents between fixed steps.
    void stir() {
        // Objects left alone matter as much as moved ones, since their contacts must neither end
        // nor begin again unless something else moved.
        for (GameObject* go : objects) {
            if (!chance(0.15f)) continue;
            Transform* t = go->transform();
            // The occasional lift changes the depth order of the queries without changing where
            // the collider lies in the plane.
            t->setLocalPosition(t->localPosition() + Vec3{uniform(-2, 2), uniform(-2, 2), chance(0.1f) ? 1.0f : 0.0f});
            if (chance(0.3f)) t->setLocalEulerAngles({0, 0, uniform(0, 360)});
        }
        for (Transform* p : parents)
            if (chance(0.5f)) p->setLocalPosition(p->localPosition() + Vec3{uniform(-1, 1), uniform(-1, 1), 0});
    }

    void checkQueries() {
        for (int q = 0; q < 40; ++q) {
            Vec2 p{uniform(-22, 22), uniform(-22, 22)};
            // Every fourth query takes all layers. The others mix one layer with layer 2 on odd
            // turns: q = 1 gives 2 | 4 = 6, layers 1 and 2, while q = 2 gives 4, layer 2 alone.
            int mask = q % 4 == 0 ? Physics2D::kAllLayers : (1 << (q % 3)) | (q % 2 ? 4 : 0);
            auto expected = BruteForce::overlapPointAll(p, mask);
            ASSERT_EQ(Physics2D::overlapPointAll(p, mask), expected);
            // The single query must give the first of the full list, or null when nothing is hit.
            ASSERT_EQ(Physics2D::overlapPoint(p, mask), expected.empty() ? nullptr : expected.front());

            // Every seventh ray has no direction and can hit only what holds its origin.
            Vec2 dir = q % 7 == 0 ? Vec2{} : Vec2{uniform(-1, 1), uniform(-1, 1)};
            float distance = q % 3 == 0 ? Physics2D::kInfinity : uniform(0, 30);
            auto want = BruteForce::raycastAll(p, dir, distance, mask);
            auto got = Physics2D::raycastAll(p, dir, distance, mask);
            ASSERT_EQ(collidersOf(got), collidersOf(want));
            // Distances are compared exactly, with no tolerance, so both sides have to reach them
            // by the same arithmetic.
            ASSERT_EQ(distancesOf(got), distancesOf(want));

            // Colliders start at z 0 or above and are only lifted, so a ray from -10 with a
            // positive z direction heads towards them.
            Ray ray{{p.x, p.y, -10}, q % 5 == 0 ? Vec3{0, 0, 1} : Vec3{uniform(-1, 1), uniform(-1, 1), uniform(0.2f, 1)}};
            float reach = q % 2 == 0 ? Physics2D::kInfinity : uniform(5, 40);
            auto wantRay = BruteForce::rayIntersectionAll(ray, reach, mask);
            auto gotRay = Physics2D::getRayIntersectionAll(ray, reach, mask);
            ASSERT_EQ(collidersOf(gotRay), collidersOf(wantRay));
            ASSERT_EQ(distancesOf(gotRay), distancesOf(wantRay));
        }
    }

    // A fixed seed repeats the same sequence of numbers on each run, so a failing step can be
    // reached again.
    std::mt19937 random{20261226};
    std::vector<std::string> log;
    std::vector<GameObject*> objects;
    std::vector<Transform*> parents;
};

TEST_F(BroadPhaseTest, TriggersAndQueriesMatchAPassOverEveryCollider) {
    build(300);
    // Starts empty, so contacts found after the first step have to be reported as new.
    std::vector<BruteForce::Pair> touching;
    for (int s = 0; s < 60; ++s) {
        stir();
        // The fixed step runs the bodies first; the expected pairs are those after it.
        step(0.02f);
        auto now = BruteForce::pairs();
        // Taking the log out also empties it, so the next step's lines are compared on their own.
        ASSERT_EQ(std::exchange(log, {}), BruteForce::events(touching, now)) << "step " << s;
        touching = now;
        checkQueries();
        // An assertion that fails inside checkQueries() returns only from there, so the loop has
        // to be left here.
        if (HasFatalFailure()) return;
    }
    // Guards against a scene so sparse that both sides agree merely because nothing touches.
    EXPECT_GT(touching.size(), 10u);  // the scene keeps plenty of pairs touching
}

}  // namespace
