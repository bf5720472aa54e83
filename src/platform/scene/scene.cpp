/*
 * Creates, wakes, updates and destroys the objects and components of a scene, one frame at a time.
 * A component enters through Register, which numbers it and adds it to the lists it belongs in;
 * RunStarts later starts it, and the per-hook walks then call it each frame while it is active.
 * Because hooks can create or destroy almost anything, the code works on copies, handles and
 * indices, and a destroyed component leaves a null hole that is closed at the end of a frame. The
 * lists stay sorted by creation number, which gives the call order and allows binary search.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/component_type.h"
#include "platform/services.h"
#include "platform/templates/template.h"

namespace platform {
namespace {
Scene* gCurrent = nullptr;
}

Scene::Scene() : services_(std::make_unique<Services>()) {
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

Scene::~Scene() {
  // Runs while the services and lists still exist, because OnDisable and OnDestroy hooks may call
  // back into the scene.
  Clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() { return gCurrent; }

// Adding the same system twice has no effect. Systems are called in the order they were added, and
// the scene does not own them.
void Scene::AddSystem(SceneSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Scene::RemoveSystem(SceneSystem* system) { std::erase(systems_, system); }

Object& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object* o = owned.get();
  objects_.emplace(o, std::move(owned));
  roots_.push_back(&o->transform_);
  if (parent) o->transform_.SetParent(parent, false);
  return *o;
}

Object* Scene::Instantiate(std::string_view resourcePath, Transform* parent) {
  auto t = templates::Load(resourcePath);
  if (!t) return nullptr;
  return templates::Instantiate(*this, std::move(t), parent);
}

Object* Scene::Copy(const Object& original, Transform* parent) {
  return templates::InstantiateCopy(*this, original, parent);
}

// Bit h of hooks_ stands for hookLists_[h]: a class overriding Update (2) and OnGUI (8) has hooks
// 10 and lands in lists 1 and 3. Type lists nobody has asked for yet are null and are skipped.
template <class F>
void Scene::ForEachListOf(Component* c, F&& f) {
  for (auto& list : typeLists_)
    if (list && scene_detail::CastOffset(c, list->slot, list->learn) != scene_detail::kCastNone) f(*list);
  for (int h = 0; h < 4; ++h)
    if (c->hooks_ & (1u << h)) f(hookLists_[h]);
}

// Call this only on a fully constructed component, since typeid gives the concrete class only
// then. Numbers only grow and entries are only appended, so each list stays sorted by sequence,
// which Remove depends on.
void Scene::Register(Component* c) {
  c->sequence_ = nextSequence_++;
  c->bornFrame_ = time_.frameCount;
  c->slot_ = components_.size();
  c->cast_ = scene_detail::CastTableFor(typeid(*c));
  components_.push_back(c);
  ForEachListOf(c, [c](ComponentList& list) { list.Add(c, c->sequence_); });
  ++componentsVersion_;
  pendingStarts_.push_back({Handle<Component>(c), c->sequence_});
}

// The entry is nulled, not erased, so a walk in progress keeps its indices. It also keeps its
// sequence number, so the binary search still works across holes.
void Scene::ComponentList::Remove(const Component* c, uint64_t sequence) {
  auto it = std::lower_bound(items.begin(), items.end(), sequence,
                             [](const Listed& e, uint64_t s) { return e.sequence < s; });
  if (it != items.end() && it->component == c) {
    it->component = nullptr;
    ++holes;
  }
}

void Scene::ComponentList::Compact() {
  // Closes holes only once they make up an eighth of the list: of 100 items, 12 holes (96) are
  // left alone and 13 (104) are closed.
  if (holes == 0 || holes * 8 < items.size()) return;
  std::erase_if(items, [](const Listed& e) { return !e.component; });
  holes = 0;
}

// The first request for a type scans components_, which is in creation order, so the new list
// starts out sorted; Register and DestroyComponentNow keep it up to date afterwards. Creating a
// component of that type can reallocate the items, so do not do so while looping over the result.
const std::vector<Scene::Listed>& Scene::ListOf(size_t slot, scene_detail::CastLearnFn learn) const {
  if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
  std::unique_ptr<TypeList>& list = typeLists_[slot];
  if (!list) {
    list = std::make_unique<TypeList>();
    list->slot = slot;
    list->learn = learn;
    for (Component* c : components_)
      if (c && scene_detail::CastOffset(c, slot, learn) != scene_detail::kCastNone) list->Add(c, c->sequence_);
  }
  return list->items;
}

void Scene::Unpark(Component* c) {
  if (!c->parked_ || !c->awoken_ || !c->IsActiveAndEnabled()) return;
  c->parked_ = false;
  PendingStart p{Handle<Component>(c), c->sequence_};
  // Later in the line RunStarts is walking: it still starts this frame,
  // as it would have had it stayed in the line.
  if (runningStarts_ && runningStart_ < runningStarts_->size() &&
      c->sequence_ > (*runningStarts_)[runningStart_].sequence) {
    // Inserts by creation number behind the entry being started. While entry 5 of 5, 9, 12 is
    // running, component 10 goes between 9 and 12. One numbered below 5 has missed its turn and
    // goes to pendingStarts_ for the next pass.
    auto it = std::lower_bound(runningStarts_->begin() + static_cast<std::ptrdiff_t>(runningStart_) + 1,
                               runningStarts_->end(), c->sequence_,
                               [](const PendingStart& e, uint64_t s) { return e.sequence < s; });
    runningStarts_->insert(it, std::move(p));
    return;
  }
  pendingStarts_.push_back(std::move(p));
  startsUnsorted_ = true;
}

// Each flag is set before its hook runs, so a hook that leads back here cannot run twice. Awake
// may destroy the component or switch it off, hence the handle and the fresh test of the active
// state before OnEnable.
void Scene::RunAwakeAndEnable(Component* c) {
  Handle<Component> h(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!h || c->destroying_) return;
  }
  if (c->enabled_ && c->object_->ActiveInHierarchy() && !c->onEnabled_) {
    Unpark(c);
    c->onEnabled_ = true;
    c->OnEnable();
  }
}

void Scene::ActivateTree(Object& root) {
  // Pre-order: a parent's components wake before its children's.
  Handle<Object> h(&root);
  if (root.ActiveInHierarchy()) {
    std::vector<Handle<Component>> comps;
    for (auto& c : root.components_) comps.emplace_back(c.get());
    // The component is tested before root on purpose: an earlier hook may have destroyed root, and
    // a component that is still alive proves its object is too.
    for (auto& ch : comps)
      if (Component* c = ch.Get(); c && !c->destroying_ && root.ActiveInHierarchy()) RunAwakeAndEnable(c);
  }
  if (!h) return;
  // Taken after root's own hooks have run, so children they created are included.
  std::vector<Handle<Object>> kids;
  for (Transform* t : root.transform_.Children()) kids.emplace_back(&t->GetObject());
  for (auto& k : kids)
    if (Object* o = k.Get()) ActivateTree(*o);
}

void Scene::Destroy(Object* object, float delay) {
  if (!object || object->dying_) return;
  // A delayed destroy does not mark the object, which lives on as normal until its time. The delay
  // counts in scaled time: at time 10 a delay of 2 falls due at 12, and a time scale of 0 holds it
  // back.
  if (delay > 0) {
    delayedDestroys_.push_back({Handle<Object>(object), {}, time_.time + delay});
    return;
  }
  if (!object->destroying_) {
    object->destroying_ = true;
    pendingDestroy_.emplace_back(object);
  }
}

void Scene::Destroy(Component* component, float delay) {
  if (!component || component->destroying_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({{}, Handle<Component>(component), time_.time + delay});
    return;
  }
  // The mark takes effect at once: the update walks, RunStarts and timed calls skip the component
  // for the rest of the frame, though it is deleted only in RunEndOfFrame.
  component->destroying_ = true;
  pendingComponentDestroy_.emplace_back(component);
}

void Scene::DestroyImmediate(Object* object) { DestroyNow(object); }

void Scene::DestroyImmediate(Component* component) {
  if (component) DestroyComponentNow(component);
}

void Scene::RemoveRoot(Transform* t) { std::erase(roots_, t); }

// Flags are cleared before their hooks, so a nested destroy of the same component does not repeat
// them. Either hook may have finished the job itself, which the handle checks detect. OnDestroy
// runs only for a component that was awoken.
void Scene::DestroyComponentNow(Component* c) {
  Handle<Component> h(c);
  if (c->onEnabled_) {
    c->onEnabled_ = false;
    c->OnDisable();
  }
  if (!h) return;
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  if (!h) return;
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    ++componentHoles_;
  }
  // Must come before the component leaves its object, since finding its lists reads its class and
  // hooks.
  ForEachListOf(c, [c](ComponentList& list) { list.Remove(c, c->sequence_); });
  ++componentsVersion_;
  auto& list = c->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

// Children go first, then the object's own components from last to first, then the object itself.
// The dying_ mark stops a hook from starting the same destruction again.
void Scene::DestroyNow(Object* o) {
  if (!o || o->dying_) return;
  Handle<Object> self(o);
  o->dying_ = true;
  o->destroying_ = true;
  std::vector<Handle<Object>> kids;
  for (Transform* t : o->transform_.Children()) kids.emplace_back(&t->GetObject());
  for (auto& k : kids)
    if (Object* child = k.Get()) DestroyNow(child);
  // Hooks may add components while we go; take them all.
  while (!o->components_.empty()) {
    Component* c = o->components_.back().get();
    DestroyComponentNow(c);
  }
  if (o->transform_.Parent()) {
    o->transform_.Detach();
  } else {
    RemoveRoot(&o->transform_);
  }
  // A child can still be attached here, for instance one whose own hook destroyed this parent and
  // whose destruction is still under way. It must not keep a pointer to a transform that is about
  // to be freed.
  for (Transform* t : o->transform_.children_) t->parent_ = nullptr;
  objects_.erase(o);
}

void Scene::Clear() {
  clearing_ = true;
  while (!roots_.empty()) DestroyNow(&roots_.front()->GetObject());
  // Emptied after the objects are gone, because their last hooks may still have queued work.
  pendingStarts_.clear();
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  delayedDestroys_.clear();
  timedCalls_.clear();
  CompactComponents();
  clearing_ = false;
}

template <class F>
Object* Scene::FirstActive(F&& match) const {
  // Pushed in reverse so the first root is popped first. With roots A and B, and A holding A1 and
  // A2, the visits run A, A1, A2, B.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    Object& o = t->GetObject();
    // Skipping an object also skips everything below it, as its children are never pushed.
    if (!o.ActiveInHierarchy() || o.dying_) continue;
    if (match(o)) return &o;
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

Object* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') {
    path.remove_prefix(1);
    // "/A/B/C" splits into root name "A" and rest "B/C". Several roots may share a name, so each
    // is tried until one leads to an active object.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : roots_) {
      if (r->GetObject().Name() != rootName) continue;
      Transform* t = r->Find(rest);
      if (t && t->GetObject().ActiveInHierarchy()) return &t->GetObject();
    }
    return nullptr;
  }
  // Without a leading slash the whole text is compared with object names, so "A/B" is not treated
  // as a path.
  return FirstActive([path](const Object& o) { return o.Name() == path; });
}

std::vector<Object*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  FirstActive([&](Object& o) {
    if (o.Tag() == tag) out.push_back(&o);
    // Never accepting a match keeps the walk going over all active objects.
    return false;
  });
  return out;
}

void Scene::AdvanceTime(float realDelta) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  // The cap applies before the scale: a real step of 0.5 with a maximum of 0.1 and a scale of 2
  // gives 0.2, while unscaledTime still moves by 0.5.
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDelta;
}

template <class Fn>
void Scene::ForEachLive(int hook, Fn&& fn) {
  // Only the components whose class has the hook. Those made during the
  // walk wait for their Start; those destroyed during it are nulled in place.
  const std::vector<Listed>& items = hookLists_[hook].items;
  // The count is fixed up front so additions are not visited. Indexing, unlike iterators, survives
  // the reallocation they may cause.
  const size_t n = items.size();
  for (size_t i = 0; i < n && i < items.size(); ++i) {
    Component* c = items[i].component;
    // IsActiveAndEnabled, spelt out: this runs for every hooked component.
    if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) fn(c);
  }
}

void Scene::RunFixedSteps() {
  const float step = time_.fixedDeltaTime;
  if (step <= 0) return;
  // Time that does not fill a step is carried over: with a step of 0.04 and a frame of 0.1, two
  // steps run and 0.02 remains.
  fixedAccumulator_ += time_.deltaTime;
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)));
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  // The small tolerance keeps rounding from pushing a step that is just due into the next frame.
  while (fixedAccumulator_ + 1e-7 >= step && steps < maxSteps) {
    fixedAccumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    // Code run inside the step reads the step length as deltaTime; the frame's own value is put
    // back afterwards for Update.
    time_.deltaTime = step;
    time_.fixedTime += step;
    ForEachLive(0, [](Component* c) { c->FixedUpdate(); });
    // Walks a copy, as in the other phases, so a system may add or remove systems. One removed
    // during the phase still gets its call, so it must outlive the phase.
    for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->PhysicsStep(*this, step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // After hitting the step limit, at most one step of backlog is kept, so a slow stretch does not
  // pile up work for later frames.
  if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(step));
}

void Scene::RunStarts() {
  std::vector<PendingStart> pending;
  pending.swap(pendingStarts_);
  if (startsUnsorted_) {
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingStart& a, const PendingStart& b) { return a.sequence < b.sequence; });
    // Cleared before any Start runs, so that an Unpark during them can set it again for the next
    // pass.
    startsUnsorted_ = false;
  }
  std::vector<PendingStart> waiting;
  runningStarts_ = &pending;
  for (runningStart_ = 0; runningStart_ < pending.size(); ++runningStart_) {
    Component* c = pending[runningStart_].component.Get();
    if (!c || c->started_ || c->destroying_) continue;
    // A component made during frame 7 waits here until frame 8.
    if (c->bornFrame_ >= time_.frameCount) {
      waiting.push_back(pending[runningStart_]);
      continue;
    }
    if (!c->awoken_ || !c->IsActiveAndEnabled()) {
      // Off: out of the line until it is switched on (see Unpark), so
      // that inactive objects cost nothing per frame.
      c->parked_ = true;
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  runningStarts_ = nullptr;
  // Anything registered during the Starts went to pendingStarts_ meanwhile.
  waiting.insert(waiting.end(), pendingStarts_.begin(), pendingStarts_.end());
  pendingStarts_.swap(waiting);
}

void Scene::RunUpdates() {
  ForEachLive(1, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdates() {
  ForEachLive(2, [](Component* c) { c->LateUpdate(); });
}

void Scene::RunGUI() {
  ForEachLive(3, [](Component* c) { c->OnGUI(); });
}

void Scene::RunTimedCalls() {
  if (timedCalls_.empty()) return;
  std::vector<TimedCall> due;
  for (auto it = timedCalls_.begin(); it != timedCalls_.end();) {
    if (!it->target) {
      it = timedCalls_.erase(it);
    } else if (it->due <= time_.time + 1e-9) {
      due.push_back(*it);
      if (it->rate < 0) {
        it = timedCalls_.erase(it);
      } else {
        // The next time is counted from the due time, not from now, so the rhythm does not drift:
        // due 1.0 at rate 0.5 gives 1.5 even if the frame is at 1.2. A rate of 0 is set just past
        // the present, so it waits for scaled time to move on.
        it->due = it->rate > 0 ? it->due + it->rate : time_.time + 1e-6;
        ++it;
      }
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Calls are made from the copy, because a handler may change timedCalls_.
  for (auto& call : due)
    if (Component* c = call.target.Get(); c && !c->destroying_) c->Call(call.name);
}

void Scene::RunEndOfFrame() {
  std::vector<Handle<Component>> comps;
  // The queues are swapped out first, so anything destroyed with no delay by these hooks waits for
  // the next end of frame.
  comps.swap(pendingComponentDestroy_);
  std::vector<Handle<Object>> objs;
  objs.swap(pendingDestroy_);
  for (auto& h : comps)
    if (Component* c = h.Get()) DestroyComponentNow(c);
  for (auto& h : objs)
    if (Object* o = h.Get()) DestroyNow(o);
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
      // An entry whose target has already gone is dropped too; its empty handles make the loop
      // below do nothing.
      if ((!d.object && !d.component) || d.due <= time_.time + 1e-9) {
        due.push_back(d);
        return true;
      }
      return false;
    });
    for (auto& d : due) {
      if (Object* o = d.object.Get()) DestroyNow(o);
      if (Component* c = d.component.Get()) DestroyComponentNow(c);
    }
  }
  for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->EndFrame(*this);
  CompactComponents();
}

void Scene::CompactComponents() {
  // The walks skip holes; closing them costs a pass over everything, so
  // wait until they are a good part of the list.
  if (componentHoles_ > 0 && componentHoles_ * 8 >= components_.size()) {
    componentHoles_ = 0;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
      if (Component* c = components_[r]) {
        // Each component's slot_ must follow its move, since DestroyComponentNow uses it to find
        // the entry to null.
        c->slot_ = w;
        components_[w++] = c;
      }
    }
    components_.resize(w);
  }
  for (auto& list : typeLists_)
    if (list) list->Compact();
  for (ComponentList& list : hookLists_) list.Compact();
}

void Scene::Frame(float realDelta) {
  AdvanceTime(realDelta);
  for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->PollInput(*this);
  // Fixed steps precede the Starts and reach only started components, so a component gets Update
  // in the frame of its Start but FixedUpdate no earlier than the next frame.
  RunFixedSteps();
  RunStarts();
  RunUpdates();
  RunTimedCalls();
  for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->Animate(*this, time_.deltaTime);
  RunLateUpdates();
  for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->Render(*this);
  RunGUI();
  for (SceneSystem* s : std::vector<SceneSystem*>(systems_)) s->RenderOverlay(*this);
  RunEndOfFrame();
}

void Scene::SendApplicationPause(bool paused) {
  // The size is read anew on each pass, so components added by these hooks are told as well.
  // Inactive ones are included, provided they have been awoken.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationQuit();
}

}  // namespace platform
