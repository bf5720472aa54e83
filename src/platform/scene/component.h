#pragma once
// Base of everything attached to a scene object. The scene calls these
// hooks in the frame order the game relies on (see scene.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/message.h"

namespace platform {

class Object;
class Transform;
class Scene;
class ComponentType;
struct Collision;
class Collider;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const ComponentType& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Marked for destruction (by Destroy) and waiting for the end of the frame.
  bool Destroying() const { return destroying_; }

  std::weak_ptr<char> LifetimeToken() const { return lifetime_.Watch(); }

  // Calls the named handler of this component's type, if it has one.
  bool Call(std::string_view handler, Payload arg = {});
  // Timed calls by handler name, in scaled time.
  void Invoke(std::string name, float delay);
  void InvokeRepeating(std::string name, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Immediate-mode drawing (full-screen tints, debug windows), after the cameras.
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Contacts, delivered after the physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class Object;
  friend class Scene;
  friend class TemplateBuilder;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  Lifetime lifetime_;
  uint64_t sequence_ = 0;   // creation order across the scene
  uint64_t bornFrame_ = 0;  // frame in which it was created
  size_t slot_ = 0;         // index in the scene's update list
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace platform
