#pragma once
// A scene with a physics world, and small builders for test objects.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace physics_test {

using namespace platform;

// Members in this order: the scene goes first, while its world still lives.
struct World {
  physics::PhysicsWorld physics;
  Scene scene;

  World() {
    scene.GetServices().physics = &physics;
    scene.AddSystem(&physics);
  }

  // One frame of exactly one fixed step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(scene.GetTime().fixedDeltaTime);
  }

  Object& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0,
              bool trigger = false) {
    Object& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto* c = o.AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }

  Object& Sphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0,
                 bool trigger = false) {
    Object& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto* c = o.AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
  }

  // A dynamic (or kinematic) box.
  Rigidbody* Body(Object& o, bool kinematic = false) {
    auto* rb = o.AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    return rb;
  }

  // 10 x 1 x 10, top face at y = 0.
  Object& Ground(int layer = 0) { return Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, layer); }
};

// Names of the colliders' objects, in the given order.
inline std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->GetObject().Name());
  return out;
}

using Lines = std::vector<std::string>;

// The lines other than the stays, which repeat every step.
inline Lines Changes(const Lines& lines) {
  Lines out;
  for (auto& l : lines)
    if (l.find(" stay ") == std::string::npos) out.push_back(l);
  return out;
}

// Records contact calls as "<kind> <phase> <other object>", into a list
// that outlives the component.
class ContactLog : public Component {
 public:
  std::shared_ptr<Lines> heard = std::make_shared<Lines>();
  std::vector<Collision> enters;

  void OnCollisionEnter(const Collision& c) override {
    Add("collision enter " + Name(c));
    enters.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { Add("collision stay " + Name(c)); }
  void OnCollisionExit(const Collision& c) override { Add("collision exit " + Name(c)); }
  void OnTriggerEnter(Collider& c) override { Add("trigger enter " + c.GetObject().Name()); }
  void OnTriggerStay(Collider& c) override { Add("trigger stay " + c.GetObject().Name()); }
  void OnTriggerExit(Collider& c) override { Add("trigger exit " + c.GetObject().Name()); }

  const Lines& lines() const { return *heard; }
  Lines Changes() const { return physics_test::Changes(*heard); }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (auto& l : *heard) n += l == line;
    return n;
  }

 private:
  void Add(std::string line) { heard->push_back(std::move(line)); }
  static std::string Name(const Collision& c) {
    Object* o = c.GetObject();
    return o ? o->Name() : "<gone>";
  }
};

}  // namespace physics_test
