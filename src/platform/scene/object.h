/*
 * Declares the node that ties a Transform, its owned components and some descriptive state
 * together. Component lookups match C++ types through the cast tables and skip components marked
 * for destruction; the downward searches recurse through the Transform's children. New components
 * and changes of active state pass through Attach and RefreshActive, which keep the Scene's lists
 * and the hooks in step. Scene, a friend, carries out destruction and sets the two flags that
 * track it.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a transform in the
// hierarchy, and components found by type.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;
class ComponentType;
// Declared here so that the AddComponent template can use it without component_type.h.
ComponentType& ComponentTypeOf(std::type_index type, std::string_view fallbackName);

class Object {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Scene& GetScene() const { return scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  std::weak_ptr<char> LifetimeToken() const { return lifetime_.Watch(); }
  Handle<Object> GetHandle() { return Handle<Object>(this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable/disable hooks of everything whose state changes, at once.
  void SetActive(bool active);
  bool Destroying() const { return destroying_; }

  // Child by path of names below this object ("Model/Axe").
  Object* FindChild(std::string_view path) const;

  // Components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // HooksOf<T> is worked out from the class itself, so even an unregistered type is listed just
    // for the hooks it overrides; its table would claim all four.
    Attach(std::move(c), ComponentTypeOf(typeid(T), typeid(T).name()), scene_detail::HooksOf<T>());
    return raw;
  }
  Component* AddComponent(const ComponentType& type);
  // Takes the first match in order of attachment, whether or not it is enabled; null if there is
  // none.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = scene_detail::ComponentCast<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = scene_detail::ComponentCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object has no active descendants, so the search can stop here.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->GetObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Starts at this object itself and ignores active state.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->GetObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the handler of that name on every component of this object that
  // has one; returns how many did.
  int SendMessage(std::string_view name, Payload arg = {});

  // Where the object was instantiated from, for copies (may be empty).
  struct Source {
    // Shared ownership; node is a bare pointer with no hold on what it points to.
    std::shared_ptr<const void> document;
    const void* node = nullptr;
  };
  const Source& GetSource() const { return source_; }
  void SetSource(Source s) { source_ = std::move(s); }

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Parents come before their children, the same order in which GetComponentInChildren searches.
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->GetObject().CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, const ComponentType& type, uint8_t hooks);
  void BeforeReparent();
  void AfterReparent();
  void RefreshActive(bool fireHooks);

  Scene& scene_;
  Lifetime lifetime_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's own activeInHierarchy_; RefreshActive brings it
  // up to date.
  bool activeInHierarchy_ = true;
  // Set by Scene::Destroy once the object is queued for the end of the frame; until then it still
  // works, but RefreshActive fires no hooks for it.
  bool destroying_ = false;
  bool dying_ = false;  // its destruction has begun
  // Declared after transform_ and lifetime_, so components still held are freed before those two.
  std::vector<std::unique_ptr<Component>> components_;
  Source source_;
};

}  // namespace platform
