#pragma once
// A minimal 2D body: velocity, forces and gravity integrated at the fixed step; no collisions.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Moves its object's transform: dynamic bodies by forces, gravity and velocity, kinematic bodies by
// velocity only, static bodies not at all.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    float mass() const { return mass_; }
    // Masses below 0.0001 are raised to it, so forces never divide by zero.
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale) { gravityScale_ = scale; }
    // Linear damping per second.
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v);
    Vec2 position() const;

    // Force: accumulated and applied over the next fixed step. Impulse: changes the velocity now.
    // Only dynamic bodies respond.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void onEnable() override;
    void onDisable() override;

    // One fixed step of the body; run by the physics step.
    void integrate(float dt, Vec2 gravity);

private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    Vec2 velocity_{};
    Vec2 force_{};
};

}  // namespace engine
