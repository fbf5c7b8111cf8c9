/*
 * Turns gathered forces, gravity and drag into a velocity once per step and moves the transform by
 * it. Forces pile up between steps, and the body type decides which inputs count.
 */
#include "engine/physics2d/rigidbody2d.h"

#include "engine/core/transform.h"
#include "engine/physics2d/physics_world.h"

namespace engine {

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) velocity_ = {};
    force_ = {};
}

void Rigidbody2D::setMass(float mass) { mass_ = mass < 1e-4f ? 1e-4f : mass; }

void Rigidbody2D::setVelocity(Vec2 v) {
    if (bodyType_ != RigidbodyType2D::Static) velocity_ = v;
}

Vec2 Rigidbody2D::position() const { return transform()->position(); }

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) velocity_ += force / mass_;
    else force_ += force;
}

void Rigidbody2D::onEnable() { PhysicsWorld::current().add(this); }

void Rigidbody2D::onDisable() {
    PhysicsWorld::current().remove(this);
    force_ = {};
}

void Rigidbody2D::integrate(float dt, Vec2 gravity) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    if (bodyType_ == RigidbodyType2D::Dynamic) {
        // Velocity changes before position, so the move uses the new speed. Dividing by 1 + drag *
        // dt keeps the factor positive however large the drag: drag 50 at dt 0.02 halves the
        // velocity.
        velocity_ += (force_ / mass_ + gravity * gravityScale_) * dt;
        velocity_ *= 1.0f / (1.0f + drag_ * dt);
    }
    force_ = {};
    if (velocity_ == Vec2{}) return;
    Transform* t = transform();
    t->setPosition(t->position() + Vec3{velocity_.x * dt, velocity_.y * dt, 0});
}

}  // namespace engine
