/*
 * Ties the Rigidbody component to a Bullet body through a BodyProxy, made the first time the
 * component is enabled in a scene with a physics world. Calls that set velocity or add force go
 * through Ready(), which applies changed settings first, and they do nothing outside a world.
 * Moves go to the world, or straight to the transform when there is none. The proxy outlives a
 * disable and goes with the component.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/component_type.h"
#include "platform/services.h"

namespace platform {
namespace {

using physics::ToBt;
using physics::ToGlm;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The body with its settings up to date, or null outside a world.
btRigidBody* Ready(physics::BodyProxy* p) {
  // There is no proxy before the first enable, and its world is null while the component is
  // disabled.
  if (!p || !p->world) return nullptr;
  p->world->ApplyBodySettings(*p);
  return p->body.get();
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world lists the proxy by bare pointer, so it must be taken out before the proxy is freed.
  // A world destroyed earlier has already cleared this link.
  if (proxy_ && proxy_->world) proxy_->world->RemoveBody(*proxy_);
}

void Rigidbody::OnEnable() {
  physics::PhysicsWorld* world = GetScene().GetServices().physics;
  if (!world) return;
  if (!proxy_) proxy_ = std::make_unique<physics::BodyProxy>(*this);
  world->Internal().AddBody(*proxy_);
}

void Rigidbody::OnDisable() {
  if (proxy_ && proxy_->world) proxy_->world->RemoveBody(*proxy_);
}

glm::vec3 Rigidbody::Velocity() const { return proxy_ ? ToGlm(proxy_->body->getLinearVelocity()) : glm::vec3(0); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
  btRigidBody* b = Ready(proxy_.get());
  if (!b || !Finite(v)) return;
  // Frozen axes stay frozen.
  b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
  if (!proxy_->kinematic) b->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return proxy_ ? ToGlm(proxy_->body->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  btRigidBody* b = Ready(proxy_.get());
  if (!b || !Finite(w)) return;
  b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
  if (!proxy_->kinematic) b->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* b = Ready(proxy_.get());
  if (!b || proxy_->kinematic || !Finite(force)) return;
  const btVector3 f = ToBt(force);
  // Bullet divides by the mass, and multiplying by it first cancels that. A push of 6 on a body of
  // mass 2 accelerates it by 3 as Force and by 6 as Acceleration; the two impulse modes change the
  // velocity by those amounts at once.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * proxy_->mass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * proxy_->mass); break;
  }
  b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* b = Ready(proxy_.get());
  if (!b || proxy_->kinematic || !Finite(position) || !std::isfinite(force) || !std::isfinite(radius) ||
      !std::isfinite(upwardsModifier))
    return;
  // Push at the point of the body nearest to the blast, so that it also
  // turns the body, fading with the distance to that point.
  btVector3 lo, hi;
  b->getAabb(lo, hi);
  // The nearest point is on the world-aligned bounding box, not the exact shape. A blast inside
  // the box clamps to itself, so the distance is 0 and the force does not fade.
  const glm::vec3 nearest = glm::clamp(position, ToGlm(lo), ToGlm(hi));
  const float distance = glm::length(nearest - position);
  if (radius > 0 && distance > radius) return;
  // With radius 10 and distance 4 the body gets 0.6 of the force.
  const float fade = radius > 0 ? 1 - distance / radius : 1;
  const glm::vec3 centre = ToGlm(b->getCenterOfMassPosition());
  const glm::vec3 apparent = position - glm::vec3(0, upwardsModifier, 0);
  glm::vec3 dir = nearest - apparent;
  // A blast inside the box with no lift gives no direction: push from the blast to the centre of
  // mass, and straight up if those coincide too.
  if (glm::dot(dir, dir) < 1e-12f) dir = centre - apparent;
  dir = glm::dot(dir, dir) < 1e-12f ? glm::vec3(0, 1, 0) : glm::normalize(dir);
  const btVector3 f = ToBt(dir * (force * fade));
  // Bullet takes the point of attack relative to the centre of mass, in world axes.
  const btVector3 at = ToBt(nearest - centre);
  switch (mode) {
    case ForceMode::Force: b->applyForce(f, at); break;
    case ForceMode::Acceleration: b->applyForce(f * proxy_->mass, at); break;
    case ForceMode::Impulse: b->applyImpulse(f, at); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * proxy_->mass, at); break;
  }
  b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!Finite(position)) return;
  if (proxy_ && proxy_->world) proxy_->world->PlaceMovedBody(*proxy_, &position, nullptr);
  else GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  // A quaternion of almost no length cannot be normalized, which PlaceMovedBody needs to do.
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || glm::dot(rotation, rotation) < 1e-12f)
    return;
  if (proxy_ && proxy_->world) proxy_->world->PlaceMovedBody(*proxy_, nullptr, &rotation);
  else GetTransform().SetRotation(rotation);
}

glm::vec3 Rigidbody::Position() const {
  if (!proxy_ || !proxy_->inWorld) return GetTransform().Position();
  const btTransform& t = proxy_->body->getWorldTransform();
  // Bullet's origin is the centre of mass. With com (0, 1, 0) on an upright body whose Bullet
  // origin is at height 5, the object is at height 4.
  return ToGlm(t.getOrigin() - t.getBasis() * ToBt(proxy_->com));
}

glm::quat Rigidbody::Rotation() const {
  if (!proxy_ || !proxy_->inWorld) return GetTransform().Rotation();
  return ToGlm(proxy_->body->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
  return proxy_ && proxy_->inWorld && !proxy_->kinematic && !proxy_->body->isActive();
}

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->body->activate(true);
}

PLATFORM_COMPONENT(Rigidbody) {
  b.Field("mass", &Rigidbody::mass);
  b.Field("drag", &Rigidbody::drag);
  b.Field("angularDrag", &Rigidbody::angularDrag);
  b.Field("isKinematic", &Rigidbody::isKinematic);
  b.Field("useGravity", &Rigidbody::useGravity);
  b.Field("constraints", &Rigidbody::constraints);
}

}  // namespace platform
