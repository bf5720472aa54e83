#pragma once
// Base of everything attached to a scene object. The scene calls these
// hooks in the frame order the game relies on (see scene.h).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/message.h"

namespace platform {

class Object;
class Transform;
class Scene;
class ComponentType;
struct Collision;
class Collider;
class Component;

namespace scene_detail {
// Finding components by C++ type without a dynamic_cast per look: every
// concrete component class keeps, per asked-for type, where that type's part
// sits inside it (or that it has none), learnt once by a dynamic_cast.
using CastLearnFn = std::ptrdiff_t (*)(Component*);
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;
struct CastTable {
  std::vector<std::ptrdiff_t> offsets;  // by cast slot
};
// The table of a concrete class; it lives as long as the program.
CastTable* CastTableFor(const std::type_info& concrete);
size_t NewCastSlot();
std::ptrdiff_t CastOffset(Component* c, size_t slot, CastLearnFn learn);

// Per-frame hooks a class overrides; the scene walks only those that do.
enum : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookOnGUI = 8, kHookAll = 15 };
}  // namespace scene_detail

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
  friend std::ptrdiff_t scene_detail::CastOffset(Component*, size_t, scene_detail::CastLearnFn);
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  scene_detail::CastTable* cast_ = nullptr;
  Lifetime lifetime_;
  uint64_t sequence_ = 0;   // creation order across the scene
  uint64_t bornFrame_ = 0;  // frame in which it was created
  size_t slot_ = 0;         // index in the scene's update list
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool parked_ = false;  // waits for its Start until it is active and enabled
  uint8_t hooks_ = scene_detail::kHookAll;
};

namespace scene_detail {

template <class T>
size_t CastSlot() {
  static const size_t slot = NewCastSlot();
  return slot;
}

template <class T>
std::ptrdiff_t LearnCast(Component* c) {
  T* t = dynamic_cast<T*>(c);
  return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kCastNone;
}

// dynamic_cast<T*>(c) for a non-null c, from the class's table.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    const std::ptrdiff_t off = CastOffset(c, CastSlot<T>(), &LearnCast<T>);
    return off == kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
  }
}

// A hook counts as overridden unless T plainly inherits the empty one (an
// override we cannot see, a private one say, counts as overridden).
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t h = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    h |= kHookFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) h |= kHookUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    h |= kHookLateUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; }) h |= kHookOnGUI;
  return h;
}

}  // namespace scene_detail

}  // namespace platform
