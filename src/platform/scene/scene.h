#pragma once
// The scene: owns every object, and runs one frame in this order —
//   1. input (systems' PollInput)
//   2. fixed steps: FixedUpdate, then each system's PhysicsStep (which
//      delivers contacts)
//   3. Start of every component created before this frame, in creation order
//   4. Update, in creation order
//   5. due timed calls (Invoke / InvokeRepeating)
//   6. systems' Animate (animation events are delivered there)
//   7. LateUpdate
//   8. systems' Render (cameras), components' OnGUI, systems' RenderOverlay
//   9. end of frame: destroys, then delayed destroys that are due
// Creation runs Awake and OnEnable at once; enabling and disabling run
// their hooks at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace platform {

class Scene;
struct Services;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void PollInput(Scene&) {}
  virtual void PhysicsStep(Scene&, float /*dt*/) {}
  virtual void Animate(Scene&, float /*dt*/) {}
  virtual void Render(Scene&) {}
  // After every component's OnGUI: draw the overlay and present.
  virtual void RenderOverlay(Scene&) {}
  virtual void EndFrame(Scene&) {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that was made last and still lives; static game code reads
  // frame time through it.
  static Scene* Current();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Services& GetServices() { return *services_; }
  const Services& GetServices() const { return *services_; }
  void AddSystem(SceneSystem* system);
  void RemoveSystem(SceneSystem* system);

  Object& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the template at a resource path; null when it cannot be loaded.
  Object* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);
  // A new copy of an object built from a template (from the same template
  // node; runtime changes are not copied). Null for objects made in code.
  Object* Copy(const Object& original, Transform* parent = nullptr);

  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);
  void Clear();

  // "/A/B" is a path from the roots; a plain name finds the first active
  // object with that name, in creation order.
  Object* Find(std::string_view nameOrPath) const;
  std::vector<Object*> FindWithTag(std::string_view tag) const;
  // In creation order, from the scene's list of the components of each type.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const Listed& e : ListOf(scene_detail::CastSlot<T>(), &scene_detail::LearnCast<T>))
      if (Component* c = e.component; c && !c->destroying_ && (includeInactive || c->GetObject().ActiveInHierarchy()))
        return scene_detail::ComponentCast<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Listed& e : ListOf(scene_detail::CastSlot<T>(), &scene_detail::LearnCast<T>))
      if (Component* c = e.component; c && !c->destroying_ && (includeInactive || c->GetObject().ActiveInHierarchy()))
        out.push_back(scene_detail::ComponentCast<T>(c));
    return out;
  }
  const std::vector<Transform*>& Roots() const { return roots_; }
  // Changes whenever a component is added or removed, so systems can keep
  // their own lists of a type between frames.
  uint64_t ComponentsVersion() const { return componentsVersion_; }
  size_t ObjectCount() const { return objects_.size(); }

  // One whole frame; realDelta is the clock's step (or the fixed headless step).
  void Frame(float realDelta);

  // The phases, for tests and special loops.
  void AdvanceTime(float realDelta);
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunTimedCalls();
  void RunLateUpdates();
  void RunGUI();
  void RunEndOfFrame();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  friend class TemplateBuilder;

  // A component in one of the scene's lists, in creation order; null where
  // destroyed until the end of the frame.
  struct Listed {
    Component* component;
    uint64_t sequence;
  };
  struct ComponentList {
    std::vector<Listed> items;
    size_t holes = 0;
    void Add(Component* c, uint64_t sequence) { items.push_back({c, sequence}); }
    void Remove(const Component* c, uint64_t sequence);
    void Compact();
  };
  // The live components of one asked-for type (and its subclasses).
  struct TypeList : ComponentList {
    size_t slot = 0;
    scene_detail::CastLearnFn learn = nullptr;
  };
  struct PendingStart {
    Handle<Component> component;
    uint64_t sequence;
  };

  struct TimedCall {
    Handle<Component> target;
    std::string name;
    double due;
    float rate;  // < 0: once
    uint64_t order;
  };
  struct DelayedDestroy {
    Handle<Object> object;
    Handle<Component> component;
    double due;
  };

  void Register(Component* c);
  // Calls f on each list that holds c: the type lists of the classes it is
  // and the hook lists it runs in.
  template <class F>
  void ForEachListOf(Component* c, F&& f);
  // Depth first from the roots over the live, active objects, as a player
  // would see them; the first one `match` takes, or null.
  template <class F>
  Object* FirstActive(F&& match) const;
  void RunAwakeAndEnable(Component* c);
  void ActivateTree(Object& root);
  void DestroyNow(Object* o);
  void DestroyComponentNow(Component* c);
  void RemoveRoot(Transform* t);
  void CompactComponents();
  template <class Fn>
  void ForEachLive(int hook, Fn&& fn);
  const std::vector<Listed>& ListOf(size_t slot, scene_detail::CastLearnFn learn) const;
  // A component that waited for its Start while off goes back in line.
  void Unpark(Component* c);

  Time time_;
  std::unique_ptr<Services> services_;
  std::vector<SceneSystem*> systems_;
  std::unordered_map<Object*, std::unique_ptr<Object>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // by cast slot, made when first asked
  ComponentList hookLists_[4];  // FixedUpdate, Update, LateUpdate, OnGUI
  std::vector<PendingStart> pendingStarts_;
  std::vector<PendingStart>* runningStarts_ = nullptr;  // the list RunStarts walks
  size_t runningStart_ = 0;
  bool startsUnsorted_ = false;
  std::vector<Handle<Object>> pendingDestroy_;
  std::vector<Handle<Component>> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<TimedCall> timedCalls_;
  uint64_t nextSequence_ = 1;
  uint64_t componentsVersion_ = 0;
  size_t componentHoles_ = 0;
  uint64_t nextCallOrder_ = 1;
  double fixedAccumulator_ = 0;
  int building_ = 0;  // > 0 while a template is being built: hooks wait
  bool clearing_ = false;
  Scene* previousCurrent_ = nullptr;
};

}  // namespace platform
