/*
 * Implements what a component does on its own behalf: finding its parts by C++ type, switching on
 * and off, and taking calls by name, now or later. Timed calls are stored in the owning scene,
 * whose RunTimedCalls hands them back to Call. Methods that reach the scene go through object_, so
 * they need an attached component.
 */
#include "platform/scene/component.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace platform {

namespace scene_detail {

// Tables have their own allocations, so the pointer that Scene::Register keeps in cast_ holds
// while the map grows.
CastTable* CastTableFor(const std::type_info& concrete) {
  // Never freed: components may be looked at while statics go away.
  static auto* tables = new std::unordered_map<std::type_index, std::unique_ptr<CastTable>>();
  auto& t = (*tables)[std::type_index(concrete)];
  if (!t) t = std::make_unique<CastTable>();
  return t.get();
}

size_t NewCastSlot() {
  static size_t next = 0;
  return next++;
}

// The offset is the same for objects of one concrete class, so learn runs once per class and slot;
// a miss is kept too, as kCastNone. Slot 7 on a table of 3 entries grows it to 8, with 3 to 6 left
// unknown.
std::ptrdiff_t CastOffset(Component* c, size_t slot, CastLearnFn learn) {
  CastTable* table = c->cast_;
  if (!table) return learn(c);
  std::vector<std::ptrdiff_t>& v = table->offsets;
  if (slot >= v.size()) v.resize(slot + 1, kCastUnknown);
  if (v[slot] == kCastUnknown) v[slot] = learn(c);
  return v[slot];
}

}  // namespace scene_detail

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroying_) return;
  if (enabled && object_->ActiveInHierarchy() && !onEnabled_) {
    GetScene().Unpark(this);
    // Set before the hook, so that an OnEnable that disables the component again still gets its
    // OnDisable.
    onEnabled_ = true;
    OnEnable();
  } else if (!enabled && onEnabled_) {
    onEnabled_ = false;
    OnDisable();
  }
}

bool Component::Call(std::string_view handler, Payload arg) {
  const HandlerFn* fn = type_->FindHandler(handler);
  if (!fn) return false;
  (*fn)(*this, arg);
  return true;
}

void Component::Invoke(std::string name, float delay) {
  Scene& s = GetScene();
  // A rate of -1 marks a one-shot call; the order breaks ties between calls due together.
  s.timedCalls_.push_back({Handle<Component>(this), std::move(name), s.time_.time + delay, -1.f,
                           s.nextCallOrder_++});
}

// A negative rate is raised to 0, since below 0 would mean one-shot.
void Component::InvokeRepeating(std::string name, float delay, float rate) {
  Scene& s = GetScene();
  s.timedCalls_.push_back({Handle<Component>(this), std::move(name), s.time_.time + delay,
                           std::max(rate, 0.0f), s.nextCallOrder_++});
}

void Component::CancelInvoke() {
  auto& calls = GetScene().timedCalls_;
  std::erase_if(calls, [this](const Scene::TimedCall& c) { return c.target.Get() == this; });
}

void Component::CancelInvoke(std::string_view name) {
  auto& calls = GetScene().timedCalls_;
  std::erase_if(calls, [&](const Scene::TimedCall& c) { return c.target.Get() == this && c.name == name; });
}

bool Component::IsInvoking(std::string_view name) const {
  for (auto& c : GetScene().timedCalls_)
    if (c.target.Get() == this && c.name == name) return true;
  return false;
}

}  // namespace platform
