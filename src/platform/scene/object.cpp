/*
 * Carries an object's changes of state through to its components and children. Attach links a new
 * component to its owner and the scene before a hook can run, and RefreshActive spreads a change
 * of active state down the tree. Hooks and handlers may add or destroy things as they run, so the
 * loops that call them walk copies made of handles.
 */
#include "platform/scene/object.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace platform {

Object::Object(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.Children()) c->GetObject().SetLayerRecursively(layer);
}

Object* Object::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->GetObject() : nullptr;
}

Component* Object::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.Create();
  if (!c) return nullptr;
  Component* raw = c.get();
  Attach(std::move(c), type, type.Hooks());
  return raw;
}

void Object::Attach(std::unique_ptr<Component> c, const ComponentType& type, uint8_t hooks) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->type_ = &type;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  scene_.Register(raw);
  // Otherwise Awake waits for RefreshActive or Scene::ActivateTree. The component is already in
  // components_, so its Awake can look itself and its neighbours up.
  if (activeInHierarchy_ && !scene_.building_) scene_.RunAwakeAndEnable(raw);
}

int Object::SendMessage(std::string_view name, Payload arg) {
  // Handlers may add or destroy components: walk a snapshot of handles.
  std::vector<Handle<Component>> targets;
  targets.reserve(components_.size());
  for (auto& c : components_)
    if (!c->destroying_ && c->Type().FindHandler(name)) targets.emplace_back(c.get());
  int called = 0;
  for (auto& h : targets)
    if (Component* c = h.Get()) called += c->Call(name, arg) ? 1 : 0;
  return called;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(true);
}

void Object::BeforeReparent() {
  if (!transform_.Parent()) scene_.RemoveRoot(&transform_);
}

void Object::AfterReparent() {
  // A dying object stays out, as roots_ would be left with a pointer to freed memory.
  if (!transform_.Parent() && !dying_) scene_.roots_.push_back(&transform_);
  RefreshActive(true);
}

void Object::RefreshActive(bool fireHooks) {
  Transform* p = transform_.Parent();
  bool now = activeSelf_ && (!p || p->GetObject().activeInHierarchy_);
  // Children depend on this flag and their own, so with no change here the subtree needs no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    for (auto& c : components_) scene_.Unpark(c.get());
  if (fireHooks && !scene_.building_ && !destroying_) {
    // Handles guard against a hook destroying its neighbours.
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || c->destroying_) continue;
      if (now) {
        scene_.RunAwakeAndEnable(c);
      } else if (c->onEnabled_) {
        c->onEnabled_ = false;
        c->OnDisable();
      }
      if (!activeInHierarchy_ && now) break;  // a hook turned us off again
    }
  }
  // Listed after the hooks ran, as they may have changed the children.
  std::vector<Handle<Transform>> kids;
  for (Transform* c : transform_.Children()) kids.emplace_back(c);
  for (auto& k : kids)
    if (Transform* t = k.Get()) t->GetObject().RefreshActive(fireHooks);
}

}  // namespace platform
