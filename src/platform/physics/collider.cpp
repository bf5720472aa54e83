/*
 * Ties a collider to its record in the physics world. OnEnable creates the proxy once and adds it,
 * OnDisable takes it out but keeps it for the next enable, and the destructor removes one that is
 * still in a world.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/component_type.h"
#include "platform/services.h"

namespace platform {

Object* Collision::GetObject() const {
  Collider* c = collider.Get();
  return c ? &c->GetObject() : nullptr;
}

Collider::Collider() = default;

Collider::~Collider() {
  if (proxy_ && proxy_->world) proxy_->world->RemoveCollider(*proxy_, false);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return proxy_ && proxy_->body ? &proxy_->body->rb : nullptr;
}

void Collider::OnEnable() {
  physics::PhysicsWorld* world = GetScene().GetServices().physics;
  // Without a physics service no proxy is made, and AttachedRigidbody() stays null.
  if (!world) return;
  if (!proxy_) proxy_ = std::make_unique<physics::ColliderProxy>(*this);
  world->Internal().AddCollider(*proxy_);
}

void Collider::OnDisable() {
  if (proxy_ && proxy_->world) proxy_->world->RemoveCollider(*proxy_);
}

PLATFORM_COMPONENT(Collider) { b.Field("isTrigger", &Collider::isTrigger); }

}  // namespace platform
