/*
 * Checks how a Rigidbody2D turns impulses, forces, gravity and drag into velocity and position.
 * Most tests take a body with gravity switched off, apply one influence, advance by fixed steps of
 * 0.02 s and compare with values worked out by hand. The free-fall test adds its body directly,
 * because it needs the default gravity scale.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class RigidbodyTest : public EngineTest {
protected:
    Rigidbody2D* make(RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* body = GameObject::create("body")->addComponent<Rigidbody2D>();
        body->setBodyType(type);
        body->setGravityScale(0);
        return body;
    }
};

TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnceByMass) {
    auto* body = make();
    body->setMass(2);
    // An impulse divides by mass at once: 4 / 2 = 2. The step then moves the body 2 * 0.02 = 0.04.
    body->addForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(body->velocity(), (Vec2{2, 0}));
    step(0.02f);
    EXPECT_NEAR(body->position().x, 0.04f, 1e-6f);
}

TEST_F(RigidbodyTest, ForceActsOverOneFixedStep) {
    auto* body = make();
    body->setMass(2);
    body->addForce({10, 0});
    EXPECT_EQ(body->velocity(), (Vec2{}));
    step(0.02f);
    EXPECT_NEAR(body->velocity().x, 10.0f / 2 * 0.02f, 1e-6f);
    step(0.02f);
    EXPECT_NEAR(body->velocity().x, 0.1f, 1e-6f);  // used up: no further acceleration
}

TEST_F(RigidbodyTest, GravityAndDrag) {
    auto* body = make();
    body->setGravityScale(2);
    Physics2D::setGravity({0, -10});
    step(0.02f);
    // Gravity -10 times scale 2 over 0.02 s gives -0.4.
    EXPECT_NEAR(body->velocity().y, -0.4f, 1e-6f);
    body->setDrag(50);  // 1 / (1 + 50 * 0.02) halves it each step
    body->setGravityScale(0);
    step(0.02f);
    EXPECT_NEAR(body->velocity().y, -0.2f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveByVelocityOnlyAndStaticOnesStay) {
    auto* kinematic = make(RigidbodyType2D::Kinematic);
    kinematic->setGravityScale(1);
    kinematic->setVelocity({1, 0});
    // Were the impulse or gravity applied, x would pass 0.02 or y would leave 0.
    kinematic->addForce({100, 0}, ForceMode2D::Impulse);
    auto* still = make(RigidbodyType2D::Static);
    still->setVelocity({1, 0});
    still->addForce({1, 1}, ForceMode2D::Impulse);
    step(0.02f);
    EXPECT_NEAR(kinematic->position().x, 0.02f, 1e-6f);
    EXPECT_EQ(kinematic->position().y, 0);
    EXPECT_EQ(still->position(), (Vec2{}));
    EXPECT_EQ(still->velocity(), (Vec2{}));
}

TEST_F(RigidbodyTest, MassIsNeverZeroAndDisabledBodiesStop) {
    auto* body = make();
    body->setMass(0);
    // Only a positive result is required, not a particular minimum; impulses and forces are
    // divided by this value.
    EXPECT_GT(body->mass(), 0);
    body->setVelocity({1, 0});
    body->setEnabled(false);
    step(0.02f);
    EXPECT_EQ(body->position(), (Vec2{}));
}

TEST_F(RigidbodyTest, FreeFallUnderDefaultGravity) {
    auto* body = GameObject::create("falling")->addComponent<Rigidbody2D>();
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    // Fifty steps of 0.02 s add up to one second, so the speed reaches 9.81.
    seconds(1, 0.02f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
}

}  // namespace
